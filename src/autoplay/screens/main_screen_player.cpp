#include "autoplay/screens/main_screen_player.h"

#include "autoplay/screens/shop_screen_player.h"
#include "economy/main_screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "platform/video/video_manager.h"

namespace autoplay {

void MainScreenPlayer::Shown(const Look& _look) {
  if (!_look.screen || _look.screen != _look.MainScreen()) return;
  wantShop = firstStay || (!backFromShop && hands.Chance(hands.settings.shopShare));
  firstStay = false;
  backFromShop = false;
  // One left undone (the shop came first) waits for the next stay.
  wantPromo = wantPromo || hands.FirstThenChance(promoSeen, hands.settings.promoShare);
  wantSettings = wantSettings || hands.FirstThenChance(settingsSeen, hands.settings.settingsShare);
}

bool MainScreenPlayer::Plays(const Look& _look) {
  return _look.screen && _look.screen == _look.MainScreen() && (wantShop || wantPromo || wantSettings);
}

bool MainScreenPlayer::Run(bool& _wanted, eng::Button* _button) {
  if (!_button || !_button->gameObject->ActiveInHierarchy()) {
    _wanted = false;  // a main screen without it: play on
    return false;
  }
  if (!hands.Tap(_button)) return false;
  _wanted = false;
  return true;
}

void MainScreenPlayer::Play(const Look& _look) {
  if (!hands.Looked()) return;
  economy::MainScreen* main = _look.screen->GetComponent<economy::MainScreen>();
  if (wantShop) {
    if (!main || !main->shopScreen.Get()) {
      wantShop = false;
      return;
    }
    if (Run(wantShop, main->buttonShop.Get())) {
      shop.BeginVisit();
      backFromShop = true;
      hands.sinceScreen = -RETAP_SECONDS;
    }
    return;
  }
  if (wantPromo) {
    // The promotion's store link goes nowhere here: the autoplayer keeps links from launching.
    const platform::VideoManager* promo = _look.screen->GetComponentInChildren<platform::VideoManager>();
    if (Run(wantPromo, promo ? promo->GetComponent<eng::Button>() : nullptr))
      hands.sinceScreen = hands.settings.buttonDelaySeconds - RETAP_SECONDS * 0.5;
    return;
  }
  // The settings window's own player takes over once it is open.
  if (Run(wantSettings, main && main->settingsWindow.Get() ? main->buttonSettings.Get() : nullptr))
    hands.sinceScreen = -RETAP_SECONDS;
}

}  // namespace autoplay
