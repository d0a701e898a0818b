/*
 * Plays compares the advert kind with the one it saw last to notice a start or an end, and Play
 * runs out the wait before tapping the cross. Play sets lastDone, which Plays reads at the next
 * change of kind to count the advert, so an advert that vanishes before its course is run adds
 * nothing.
 */
#include "autoplay/screens/advert_player.h"

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "sdk/mediation/mediation_sdk.h"
#include "sdk/mediation/test_advert_canvas.h"

namespace autoplay {
namespace mediation = sdk::mediation;

bool AdvertPlayer::Plays(const Look&) {
  const mediation::FullScreenState& ad = mediation::FullScreen();
  const int kind = static_cast<int>(ad.kind);
  if (kind != lastKind) {
    // One ended (or began): an ended one counts when it had run its course.
    if (lastDone && lastKind == static_cast<int>(mediation::AdKind::INTERSTITIAL)) ++hands.report.interstitials;
    if (lastDone && lastKind == static_cast<int>(mediation::AdKind::REWARDED)) ++hands.report.rewarded;
    lastKind = kind;
    lastDone = false;
    doneFor = 0.0;
    hands.Progress();
  }
  return ad.kind != mediation::AdKind::NONE;
}

void AdvertPlayer::Play(const Look&) {
  const mediation::FullScreenState& ad = mediation::FullScreen();
  const bool done = ad.kind == mediation::AdKind::INTERSTITIAL ? ad.canClose : ad.watchedToEnd;
  if (!done) return;
  lastDone = true;
  doneFor += eng::Time::unscaledDeltaTime;
  if (doneFor < hands.settings.advertCloseDelaySeconds) return;
  auto* canvas = eng::FindObjectOfType<mediation::TestAdvertCanvas>();
  // With the default delay a tap sets doneFor to 0.4 - 1.0 = -0.6, so an advert still up is tapped
  // again a second later. A failed tap leaves doneFor alone and is retried on the next call.
  if (canvas && hands.Tap(canvas->closeButton.Get())) doneFor = hands.settings.advertCloseDelaySeconds - RETAP_SECONDS;
}

}  // namespace autoplay
