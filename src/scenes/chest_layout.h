#pragma once
// The chest's part of the game scene: its small 3D scene far from the arenas (a stage, a grid of
// boxes, the presentation point, its own camera drawing into a picture), the backdrop that shows
// that picture between the screens, and the chest screen's widgets. Built inside the scene's
// build scope; values the chest leaves to the scene are set here.
namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng
namespace economy {
class ChestScreen;
class LootBoxManager;
}  // namespace economy

namespace scenes {

struct ChestLayout {
  eng::GameObject* screen = nullptr;  // the chest screen's object (hidden)
  economy::ChestScreen* chestScreen = nullptr;
  economy::LootBoxManager* manager = nullptr;
};

// Everything under `_screens` for the interface; `_mainCamera` stops drawing the chest's layer.
ChestLayout BuildChest(eng::Transform* _screens, eng::GameObject* _winScreen, eng::Camera* _mainCamera);

}  // namespace scenes
