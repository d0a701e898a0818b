#pragma once
// The rendering demo (`ricochet --demo arena`): a small lit arena with walls and blocks casting
// soft shadows, a ball bouncing around it with its trail, a fading aim-style line and a burst of
// confetti every second, seen from above and behind like the game's portrait view.
#include <vector>

namespace eng {
class Camera;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace eng

namespace scenes {

// What the demo built, for tests and benchmarks; the scene owns all of it.
struct DemoArena {
  eng::Camera* camera = nullptr;
  eng::Light* light = nullptr;
  eng::GameObject* ball = nullptr;
  eng::TrailRenderer* trail = nullptr;
  eng::LineRenderer* line = nullptr;
  eng::ParticleSystem* confetti = nullptr;
  eng::MeshRenderer* floor = nullptr;
  std::vector<eng::GameObject*> blocks;   // inside the arena, cast shadows on the floor
  std::vector<eng::MeshRenderer*> skittles;  // little characters; the last one is greyed
};

// Builds the demo into the active scene. Call it inside an eng::BuildScope (scene builders are).
DemoArena BuildDemoArena();

}  // namespace scenes
