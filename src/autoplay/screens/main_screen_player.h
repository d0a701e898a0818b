#pragma once
// The main screen's errands before a level starts from it: a visit to the shop on the first stay,
// then on a third of the stays, by the seed. Without an errand the play area player starts the
// level.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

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
  Hands& hands;
  ShopScreenPlayer& shop;
  bool wantShop = false;        // this stay starts with a visit to the shop
  bool firstStay = true;        // the first stay always visits, so a short run sees the shop
};

}  // namespace autoplay
