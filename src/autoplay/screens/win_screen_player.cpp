/*
 * Answers a skin offer first, then presses the multiply button if that was drawn, then taps
 * continue. Shown resets the choices for a showing, while offers and firstTaken last the whole
 * run. advertTaps limits how often an advert button is pressed before Play moves on, and each
 * accepted tap rewinds hands.sinceScreen to space out the next.
 */
#include "autoplay/screens/win_screen_player.h"

#include "economy/win_screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"

namespace autoplay {

void WinScreenPlayer::Shown(const Look&) {
  advertTaps = 0;
  offerSeen = false;
  wantsMultiply = hands.Chance(hands.settings.multiplyShare);
}

bool WinScreenPlayer::Plays(const Look& _look) { return _look.screen && _look.screen == _look.flow.winScreen.Get(); }

void WinScreenPlayer::Play(const Look& _look) {
  if (!hands.Looked()) return;
  economy::WinScreen* win = _look.screen->GetComponent<economy::WinScreen>();
  if (!win) return;
  if (win->IsOffering()) {
    if (!offerSeen) {
      offerSeen = true;
      // Only the second offer is forced: if the first was declined, offers is 1 and firstTaken
      // false, so this one is taken; the others are drawn.
      wantsSkin = offers == 1 ? !firstTaken : hands.Chance(hands.settings.takeSkinShare);
      if (offers++ == 0) firstTaken = wantsSkin;
      advertTaps = 0;
      ++hands.report.skinsOffered;
    }
    // Take it for an advert; when none pays after a few taps, or by choice, let it go.
    if (wantsSkin && advertTaps < hands.settings.advertTries) {
      if (hands.Tap(win->buttonGetSkin.Get())) {
        ++advertTaps;
        hands.sinceScreen = hands.settings.buttonDelaySeconds - RETAP_SECONDS * 3;
      }
      return;
    }
    eng::Button* decline = win->buttonLoseSkin.Get();
    if (decline && decline->gameObject->ActiveInHierarchy() && hands.Tap(decline)) hands.sinceScreen = -RETAP_SECONDS;
    return;
  }
  // Once continuing, another tap would add the reward a second time.
  if (win->IsContinuing()) return;
  eng::Button* multiply = win->buttonGetMultiply.Get();
  if (wantsMultiply && multiply && multiply->gameObject->ActiveInHierarchy() &&
      advertTaps < hands.settings.advertTries) {
    if (hands.Tap(multiply)) {
      ++advertTaps;
      hands.sinceScreen = hands.settings.buttonDelaySeconds - RETAP_SECONDS * 3;
    }
    return;
  }
  if (hands.Tap(win->buttonContinue.Get())) {
    hands.rewardsCollected += win->RewardMoney();
    hands.sinceScreen = -RETAP_SECONDS;
  }
}

}  // namespace autoplay
