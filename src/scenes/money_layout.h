#pragma once
// The wallet's part of the game scene: the money panel of the top bar with its counter, and the
// coin fly-in on the canvas. Built inside the scene's build scope.
namespace eng {
class Transform;
class UIRect;
}  // namespace eng
namespace economy {
class UpBarManager;
}  // namespace economy
namespace Lumo::Money {
class MoneyManager;
}  // namespace Lumo::Money
namespace Lumo::UI {
class UIManager;
}  // namespace Lumo::UI

namespace scenes {

struct MoneyLayout {
  economy::UpBarManager* upBar = nullptr;
  eng::UIRect* counterCoin = nullptr;  // where the flying coins land
};

// The panel goes under `_bar` (drawn above the screens); the fly-in on `_canvas`, whose coins
// are drawn above everything else. `_wallet` gets the animation; the panel shows its balance when
// the screens of `_screens` ask for money.
MoneyLayout BuildMoney(eng::Transform* _canvas, eng::Transform* _bar, Lumo::Money::MoneyManager* _wallet,
                       Lumo::UI::UIManager* _screens);

}  // namespace scenes
