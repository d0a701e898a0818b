#pragma once
// The main screen's errands before a level starts from it: a visit to the shop (on the first stay,
// then on a share of the others, never straight after one), a tap on the promotion panel and a
// look into the settings (on the first stay, then by their shares), run in that order. Without an errand
// left the play area player starts the level.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace eng {
class Button;
}

namespace autoplay {

class ShopScreenPlayer;

class MainScreenPlayer final : public ScreenPlayer {
 public:
  MainScreenPlayer(Hands& _hands, ShopScreenPlayer& _shop) : hands(_hands), shop(_shop) {}
  void Shown(const Look& _look) override;
  // On the main screen while an errand is left.
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  // Taps `_button` for the errand `_wanted`; an errand whose button is missing or hidden is
  // dropped. True when tapped.
  bool Run(bool& _wanted, eng::Button* _button);

  Hands& hands;
  ShopScreenPlayer& shop;
  bool wantShop = false;      // this stay starts with a visit to the shop
  bool wantPromo = false;     // ... taps the promotion panel
  bool wantSettings = false;  // ... opens the settings window
  bool firstStay = true;      // the first stay always visits the shop, so a short run sees it
  bool backFromShop = false;  // the next stay follows a visit to the shop
  bool promoSeen = false;     // the first stay has run each errand
  bool settingsSeen = false;
};

}  // namespace autoplay
