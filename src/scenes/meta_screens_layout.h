#pragma once
// The win and lose screens of the game scene: their widgets, built hidden under the screen
// manager, with the values these screens leave to the scene. Built inside the scene's build scope.
namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng
namespace economy {
class LoseScreen;
class WinScreen;
}  // namespace economy

namespace scenes {

struct WinLayout {
  eng::GameObject* screen = nullptr;
  economy::WinScreen* win = nullptr;
};
struct LoseLayout {
  eng::GameObject* screen = nullptr;
  economy::LoseScreen* lose = nullptr;
};

// `_effect` (may be none) plays when a skin is offered.
WinLayout BuildWinScreen(eng::Transform* _screens, eng::ParticleSystem* _effect);
LoseLayout BuildLoseScreen(eng::Transform* _screens);

}  // namespace scenes
