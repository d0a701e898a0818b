// Ball control per frame: aiming (the input, five ray casts and the line) and a shot ploughing
// through a row of ten skittles (their contacts, the camera shakes and the ragdolls they become).
#include <benchmark/benchmark.h>

#include <memory>

#include "ball/aim_view.h"
#include "ball/ball_factory.h"
#include "ball/ball_tuning.h"
#include "ball/camera_controller.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "content/skittle_template.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "level/level_manager.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

// A 10 x 16 arena with the level flow, the touch input, the camera rig, the ball and its aim line.
struct Shot {
  eng::World world;
  eng::InputSystem* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  eng::PhysicsWorld* physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  eng::UISystem* ui = world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
  level::LevelManager* level = nullptr;
  ball::CameraRig rig;
  ball::MoveController* mover = nullptr;
  ball::AimView* aim = nullptr;

  explicit Shot(float _aimDistance) {
    eng::Screen::SetSize(540, 960);
    const int wall = eng::Layers::Add("Wall");
    eng::BuildScope scope;
    level = eng::GameObject::Create("Level")->AddComponent<level::LevelManager>();
    level->levelTime = 100.0f;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    auto* canvasRect = canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* area = eng::GameObject::Create("PlayArea", &canvas->transform);
    area->AddComponent<eng::UIRect>()->Stretch();
    area->AddComponent<eng::Image>()->color = eng::Color::Clear();
    auto* playerInput = area->AddComponent<ball::PlayerInput>();
    level->playerInput = playerInput;
    rig = ball::CreateCameraRig();
    mover = ball::CreateBall(nullptr, {0.0f, ball::BALL_RADIUS, -6.0f}, rig.controller);
    level->ball = mover;
    playerInput->canvas = canvasRect;
    playerInput->cam = rig.camera;
    playerInput->player = mover->gameObject;
    eng::GameObject* aimGo = eng::GameObject::Create("AimLine");
    aimGo->AddComponent<eng::LineRenderer>();
    aim = aimGo->AddComponent<ball::AimView>();
    aim->ball = mover->gameObject;
    aim->mask = 1u << wall;
    aim->distance = _aimDistance;
    aim->flow = level;
    mover->flow = level;
    playerInput->flow = level;
    auto box = [&](glm::vec3 _p, glm::vec3 _s) {
      eng::GameObject* go = eng::GameObject::Create("Wall");
      go->layer = wall;
      go->transform.SetPosition(_p);
      go->AddComponent<eng::BoxCollider>()->size = _s;
    };
    // The floor the skittles stand on (off the wall layer, as in the game).
    eng::GameObject* floor = eng::GameObject::Create("Floor");
    floor->transform.SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<eng::BoxCollider>()->size = {11.0f, 1.0f, 17.0f};
    box({0, 0.6f, 8.25f}, {11, 1.2f, 0.5f});
    box({0, 0.6f, -8.25f}, {11, 1.2f, 0.5f});
    box({5.25f, 0.6f, 0}, {0.5f, 1.2f, 16});
    box({-5.25f, 0.6f, 0}, {0.5f, 1.2f, 16});
  }
  glm::vec2 BallOnScreen() const {
    glm::vec3 p = rig.camera->WorldToScreenPoint(mover->transform->GetPosition());
    return {p.x, p.y};
  }
};

void BM_AimingFrame(benchmark::State& _state) {
  eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
  Shot shot(100.0f);
  shot.world.Step(DT);
  // Pulled down and to the left: the line zigzags up the arena, five folds in reach.
  shot.input->InjectTouch(0, eng::TouchPhase::BEGAN, shot.BallOnScreen() + glm::vec2(60.0f, -100.0f));
  shot.world.Step(DT);
  shot.world.Step(DT);
  const auto& points = shot.aim->Points();
  if (points.size() != 6) _state.SkipWithError("expected five reflections");
  for (auto _ : _state) shot.world.Step(DT);
  _state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_AimingFrame);

void BM_ShotThroughTenSkittles(benchmark::State& _state) {
  eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
  std::unique_ptr<Shot> shot;
  auto setUp = [&] {
    shot.reset();
    shot = std::make_unique<Shot>(ball::AIM_DISTANCE);
    {
      eng::BuildScope scope;
      for (int i = 0; i < 10; ++i)
        content::CreateSkittle(nullptr)->transform.SetPosition({i % 2 ? 0.3f : -0.3f, 0.0f, -4.0f + 1.2f * static_cast<float>(i)});
    }
    shot->world.Step(DT);
    shot->mover->StartMove({0.0f, 1.0f});
  };
  setUp();
  int frames = 0;
  for (auto _ : _state) {
    shot->world.Step(DT);
    ++frames;
    // Past the row (or at the far wall): the next iterations need a fresh row.
    if (shot->mover->transform->GetPosition().z > 7.0f || !shot->level->IsMoveBall()) {
      _state.PauseTiming();
      setUp();
      _state.ResumeTiming();
    }
  }
  _state.counters["frames"] = frames;
}
BENCHMARK(BM_ShotThroughTenSkittles);

}  // namespace
