#include "autoplay/screens/main_screen_player.h"

#include "autoplay/screens/shop_screen_player.h"
#include "economy/main_screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace autoplay {

void MainScreenPlayer::Shown(const Look& _look) {
  if (!_look.screen || _look.screen != _look.MainScreen()) return;
  wantShop = firstStay || hands.Chance(1.0f / 3.0f);
  firstStay = false;
}

bool MainScreenPlayer::Plays(const Look& _look) {
  return _look.screen && _look.screen == _look.MainScreen() && wantShop;
}

void MainScreenPlayer::Play(const Look& _look) {
  if (!hands.Looked()) return;
  MainScreen* main = _look.screen->GetComponent<MainScreen>();
  if (!main || !main->buttonShop.Get() || !main->shopScreen.Get()) {
    wantShop = false;  // a main screen without a shop: play on
    return;
  }
  if (!hands.Tap(main->buttonShop.Get())) return;
  wantShop = false;
  shop.BeginVisit();
  hands.sinceScreen = -RETAP_SECONDS;
}

}  // namespace autoplay
