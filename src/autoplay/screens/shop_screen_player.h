#pragma once
// The shop screen, played as one ShopVisit decides: swipes, the free coins or an advert toward a
// skin, a purchase, a selection, then back. The first visit, and some later ones picked by a random draw, start
// with a tap on the money counter, which the shop shows.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"
#include "autoplay/shop_visit.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace autoplay {

class ShopScreenPlayer final : public ScreenPlayer {
 public:
  explicit ShopScreenPlayer(Hands& _hands)
      : hands(_hands), visit(_hands.settings.freeMoneyShare, _hands.settings.advertSkinShare) {}
  // The shop of the main screen, or nullptr.
  static eng::GameObject* ShopScreenOf(eng::GameObject* _mainScreen);

  void Shown(const Look& _look) override;
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

  // The shop has just been opened for a new visit.
  void BeginVisit() { visit.Begin(); }
  int SkinsBought() const { return visit.SkinsBought(); }

 private:
  Hands& hands;
  ShopVisit visit;
  eng::Ref<eng::Button> pendingTap;  // a shop press that no touch could reach yet
  bool wantsMoneyTap = false;        // this showing starts with a tap on the money counter
  bool moneyTapSeen = false;         // the first visit taps it
};

}  // namespace autoplay
