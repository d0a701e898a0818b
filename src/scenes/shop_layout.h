#pragma once
// The shop's part of the game scene: the shop screen with its pages of skin buttons, page dots and
// bottom bar, and the skin catalogue handed to the shop manager together with the ball it
// dresses. Built inside the scene's build scope.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class MoveController;
class ShopManager;

namespace scenes {

// The catalogues on `_shop`, dressing `_ball`.
void FillShopManager(ShopManager* _shop, MoveController* _ball);
// The shop screen (hidden) under `_screens`.
eng::GameObject* BuildShopScreen(eng::Transform* _screens);

}  // namespace scenes
