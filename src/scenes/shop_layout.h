#pragma once
// The shop's part of the game scene: the shop screen with its pages of skin buttons, page dots and
// bottom bar, and the skin catalogue handed to the shop manager together with the ball it
// dresses. Built inside the scene's build scope.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace ball {
class MoveController;
}  // namespace ball
namespace economy {
class ShopManager;
}  // namespace economy

namespace Lumo::Money {
class MoneyManager;
}  // namespace Lumo::Money

namespace scenes {

// The catalogues on `_shop`, dressing `_ball`.
void FillShopManager(economy::ShopManager* _shop, ball::MoveController* _ball);
// The shop screen (hidden) under `_screens`, showing `_shop`'s catalogue and paying its free
// coins into `_wallet`; its level flow is left to the scene.
eng::GameObject* BuildShopScreen(eng::Transform* _screens, economy::ShopManager* _shop, Lumo::Money::MoneyManager* _wallet);

}  // namespace scenes
