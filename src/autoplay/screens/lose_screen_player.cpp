#include "autoplay/screens/lose_screen_player.h"

#include "economy/lose_screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"

namespace autoplay {

void LoseScreenPlayer::Shown(const Look&) {
  secondChanceTaps = 0;
  letChanceExpire = hands.Chance(hands.settings.letChanceExpireShare);
}

bool LoseScreenPlayer::Plays(const Look& _look) { return _look.screen && _look.screen == _look.flow.loseScreen.Get(); }

void LoseScreenPlayer::Play(const Look& _look) {
  if (!hands.Looked()) return;
  economy::LoseScreen* lose = _look.screen->GetComponent<economy::LoseScreen>();
  eng::Button* second = lose ? lose->buttonSecondChance.Get() : nullptr;
  // The second chance costs a rewarded advert; when none comes (nothing loaded, or it paid
  // nothing) the level is restarted after a few taps.
  const bool shown = second && second->gameObject->ActiveInHierarchy() && second->IsInteractable();
  if (shown && letChanceExpire) return;
  const bool offered = shown && secondChanceTaps < hands.settings.secondChanceTries;
  eng::Button* restart = lose ? lose->buttonRestart.Get() : nullptr;
  if (hands.Tap(offered ? second : restart)) {
    // A restart ends this play of the level; a second chance carries it on.
    if (offered) ++secondChanceTaps;
    else ++hands.report.levelsPlayed;
    hands.sinceScreen = -RETAP_SECONDS;
  }
}

}  // namespace autoplay
