#pragma once
// One visit of the autoplayer to the shop, as a player makes it: swipe to a page drawn at random,
// buy a random skin on the money page when the wallet covers its price (short of it there, take
// the free coins first), pick one of the open skins of the page in view, and go back. It only
// decides; the autoplayer's finger does every press.
#include <random>

#include <glm/vec2.hpp>

#include "engine/core/object.h"

namespace eng {
class Button;
}
namespace economy {
class ShopScreen;
}  // namespace economy

namespace autoplay {

struct ShopAction {
  enum class Kind { WAIT, TAP, SWIPE, LEAVE };
  Kind kind = Kind::WAIT;
  eng::Button* button = nullptr;  // TAP and LEAVE
  glm::vec2 from{0.0f}, to{0.0f};  // SWIPE, screen pixels
};

class ShopVisit {
 public:
  // Seconds the shop gets to react to one action (a snap takes 0.5 s).
  static constexpr double SETTLE_SECONDS = 0.8;
  // A visit that has not finished by then leaves anyway.
  static constexpr double GIVE_UP_SECONDS = 25.0;

  // A new visit; its page is drawn when the shop is first seen.
  void Begin();
  bool Active() const { return active; }
  void End() { active = false; }

  // What to do now on `_shop`, `_dt` seconds after the last call; draws from `_rng` (the
  // autoplayer's own, seeded by the run). Call only while the finger is idle and the shop is the
  // current screen.
  ShopAction Next(economy::ShopScreen& _shop, double _dt, std::mt19937_64& _rng);

  // Random purchases that opened a skin.
  int SkinsBought() const { return skinsBought; }

 private:
  enum class Stage { CHOOSE, TURN, BUY, SELECT, BACK };
  ShopAction Swipe(economy::ShopScreen& _shop, int _toward);

  bool active = false;
  Stage stage = Stage::CHOOSE;
  int targetPage = 0;
  bool boughtTried = false;
  bool freeCoinsTried = false;
  double waited = 0.0;
  double elapsed = 0.0;
  int swipes = 0;
  int skinsBought = 0;
  int openBeforeBuy = -1;  // open skins of the money page when the purchase was tapped
};

}  // namespace autoplay
