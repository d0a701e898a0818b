#pragma once
// The shop screen, played as one ShopVisit decides: swipes, a purchase, a selection, then back.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"
#include "autoplay/shop_visit.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace autoplay {

class ShopScreenPlayer final : public ScreenPlayer {
 public:
  explicit ShopScreenPlayer(Hands& _hands) : hands(_hands) {}
  // The shop of the main screen, or nullptr.
  static eng::GameObject* ShopScreenOf(eng::GameObject* _mainScreen);

  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

  // The shop has just been opened for a new visit.
  void BeginVisit() { visit.Begin(); }
  int SkinsBought() const { return visit.SkinsBought(); }

 private:
  Hands& hands;
  ShopVisit visit;
  eng::Ref<eng::Button> pendingTap;  // a shop press that no touch could reach yet
};

}  // namespace autoplay
