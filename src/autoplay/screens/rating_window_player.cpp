/*
 * Plays looks up the window and stores it in open, which Play uses without a check, so Plays must
 * come first. A star count of 0 marks a new opening: Play then draws the stars and whether to
 * close, and later calls tap until confirmed is set. Plays clears both once the window is gone.
 */
#include "autoplay/screens/rating_window_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "platform/rating/android_rate_window.h"
#include "platform/rating/rate_manager.h"
#include "ui/utilit_close_window.h"

namespace autoplay {

// Until a RateManager is found, the search through the world runs at most once per second of
// unscaled time. Afterwards the kept reference is used, and only an active window is returned.
platform::AndroidRateWindow* RatingWindowPlayer::OpenWindow() {
  if (!ratingRef) {
    sinceSearch += eng::Time::unscaledDeltaTime;
    if (sinceSearch < 1.0) return nullptr;
    sinceSearch = 0.0;
    ratingRef = eng::FindObjectOfType<platform::RateManager>();
    if (!ratingRef) return nullptr;
  }
  eng::GameObject* window = ratingRef->androidRateWindow.Get();
  return window && window->ActiveInHierarchy() ? window->GetComponent<platform::AndroidRateWindow>() : nullptr;
}

bool RatingWindowPlayer::Plays(const Look&) {
  open = OpenWindow();
  if (!open) {
    stars = 0;
    confirmed = false;
  }
  return open != nullptr;
}

void RatingWindowPlayer::Play(const Look&) {
  if (stars == 0) {
    const int most = std::max(1, static_cast<int>(open->stars.size()));
    stars = std::uniform_int_distribution<int>(1, most)(hands.rng);
    // The first closed and the second rated, so a run sees both; later ones by the share.
    const float share = hands.settings.closeRatingShare;
    // The order of the tests matters for the seed: Chance draws from the shared generator only
    // from the third opening on, and not at all with a share of 0.
    closes = share > 0.0f && (openings == 0 || (openings > 1 && hands.Chance(share)));
    ++openings;
    openFor = 0.0;
    hands.Progress();
  }
  // Once confirmed the window only fades away; nothing more to press.
  if (confirmed) return;
  openFor += eng::Time::unscaledDeltaTime;
  if (openFor < hands.settings.buttonDelaySeconds) return;
  if (closes) {
    const auto* closer = open->GetComponent<Lumo::UI::UtilitCloseWindow>();
    if (eng::Button* cross = closer ? closer->buttonCloseWindow.Get() : nullptr) {
      if (hands.Tap(cross)) {
        eng::Log::Info("AUTOPLAY", "closed the rating window unrated");
        confirmed = true;
      }
      return;
    }
    closes = false;  // a window without a cross can only be rated
  }
  // Stars count from 1 and the list from 0, so 4 stars means tapping stars[3]. The rate button
  // waits until the window shows the chosen count; a tap sets openFor to 0.5 - 0.5 = 0 by default,
  // leaving half a second for that.
  if (open->currentCountStars != stars) {
    if (static_cast<size_t>(stars) <= open->stars.size() && hands.Tap(open->stars[stars - 1].Get()))
      openFor = hands.settings.buttonDelaySeconds - RETAP_SECONDS * 0.5;
    return;
  }
  if (hands.Tap(open->buttonRate.Get())) {
    eng::Log::Info("AUTOPLAY", "rated the game {} stars", stars);
    confirmed = true;
  }
}

}  // namespace autoplay
