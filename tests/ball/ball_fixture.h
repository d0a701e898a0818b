#pragma once
// A headless shot: physics, input and UI systems, a stand-in for the level flow (the ball's
// ShotFlow) with its touch input on a full-screen play area, the camera rig, the ball, the aim
// line, and builders for walls and skittles. The ball rests at the origin (its centre at
// BALL_RADIUS); +Z is up the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ball/aim_view.h"
#include "ball/ball_factory.h"
#include "ball/ball_tuning.h"
#include "ball/camera_controller.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "ball/shot_flow.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace balltest {

constexpr float DT = 1.0f / 60.0f;
constexpr float BALL_Y = ball::BALL_RADIUS;

// The level flow as the ball sees it: the flags a test sets and reads, the ball's flight passed
// on, and the flow's one answer to the ball, that a shot whose time ran out (endMove) closes the
// input until its verdict.
class TestShotFlow final : public ball::ShotFlow {
 public:
  ball::PlayerInput* TouchInput() const override { return playerInput; }
  bool IsMoveBall() const override { return ballMover && ballMover->IsMoving(); }
  bool IsWaitInput() const override { return isWaitInput; }
  void SetIsWaitInput(bool _value) { isWaitInput = _value; }
  float LevelTime() const override { return levelTime; }
  void ShotEnded() {
    ++shotsEnded;
    isWaitInput = false;
  }

  ball::PlayerInput* playerInput = nullptr;
  const ball::MoveController* ballMover = nullptr;
  float levelTime = DEFAULT_LEVEL_TIME;
  int shotsEnded = 0;  // endMove raised by the ball

 private:
  bool isWaitInput = true;
};

class BallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::safeAreaOverridden = false;
    eng::Screen::SetSize(540, 960);
    wallLayer = eng::Layers::Add("Wall");
    eng::BuildScope scope;
    level = eng::GameObject::Create("Level")->AddComponent<TestShotFlow>();

    eng::GameObject* canvasGo = eng::GameObject::Create("Canvas");
    canvasRect = canvasGo->AddComponent<eng::UIRect>();
    canvasGo->AddComponent<eng::Canvas>();
    eng::GameObject* area = eng::GameObject::Create("PlayArea", &canvasGo->transform);
    area->AddComponent<eng::UIRect>()->Stretch();
    area->AddComponent<eng::Image>()->color = eng::Color::Clear();
    input = area->AddComponent<ball::PlayerInput>();
    level->playerInput = input;

    rig = ball::CreateCameraRig();
    mover = ball::CreateBall(nullptr, glm::vec3(0.0f, BALL_Y, 0.0f), rig.controller);
    level->ballMover = mover;
    mover->endMove.Subscribe(level, [this] { level->ShotEnded(); });
    body = mover->GetComponent<eng::Rigidbody>();
    trail = mover->GetComponent<eng::TrailRenderer>();
    input->canvas = canvasRect;
    input->cam = rig.camera;
    input->player = mover->gameObject;

    aim = ball::CreateAimLine(nullptr, mover, 1u << wallLayer);
    input->flow = level;
    mover->flow = level;
    aim->flow = level;
    line = aim->GetComponent<eng::LineRenderer>();
  }
  void TearDown() override {
    eng::Layers::ResetToDefaults();
    eng::Screen::SetSize(540, 960);
  }

  void Steps(int _frames, float _dt = DT) {
    for (int i = 0; i < _frames; ++i) world.Step(_dt);
  }

  // A static box on the wall layer (or `_layer`), centred at `_center`.
  eng::GameObject* Wall(glm::vec3 _center, glm::vec3 _size, int _layer = -1) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Wall");
    go->transform.SetPosition(_center);
    go->layer = _layer < 0 ? wallLayer : _layer;
    go->AddComponent<eng::BoxCollider>()->size = _size;
    return go;
  }
  // A wall whose face towards the origin lies `_distance` ahead along +Z.
  eng::GameObject* WallAheadZ(float _distance, int _layer = -1) {
    return Wall({0.0f, 0.6f, _distance + 0.25f}, {20.0f, 1.2f, 0.5f}, _layer);
  }
  // Four walls around an inner `_width` x `_depth` floor centred on the origin.
  void Arena(float _width, float _depth) {
    const float t = 0.5f;
    Wall({0, 0.6f, _depth / 2 + t / 2}, {_width + 2 * t, 1.2f, t});
    Wall({0, 0.6f, -_depth / 2 - t / 2}, {_width + 2 * t, 1.2f, t});
    Wall({_width / 2 + t / 2, 0.6f, 0}, {t, 1.2f, _depth});
    Wall({-_width / 2 - t / 2, 0.6f, 0}, {t, 1.2f, _depth});
  }
  // The ground the skittles stand on (top at y = 0, not a wall).
  eng::GameObject* Floor() { return Wall({0, -0.5f, 0}, {40, 1, 40}, 0); }
  eng::GameObject* SkittleAt(glm::vec3 _position) {
    eng::BuildScope scope;
    eng::GameObject* s = MakeSkittle();
    s->transform.SetPosition(_position);
    return s;
  }
  // What the ball knows of a skittle: a body under the skittle tag (held, so the ball meets it
  // once as it passes through). Tests of a higher layer put the game's own skittle here.
  virtual eng::GameObject* MakeSkittle() {
    eng::GameObject* s = eng::GameObject::Create("Skittle");
    s->tag = ball::MoveController::SKITTLE_TAG;
    auto* capsule = s->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.2f;
    capsule->center = glm::vec3(0.0f, 0.6f, 0.0f);
    s->AddComponent<eng::Rigidbody>()->isKinematic = true;
    return s;
  }

  // Fingers, through the touch list as a real screen gives them; each call is one frame.
  void Touch(int _finger, eng::TouchPhase _phase, glm::vec2 _at) {
    inputSystem->InjectTouch(_finger, _phase, _at);
    world.Step(DT);
  }
  void Press(glm::vec2 _at, int _finger = 0) { Touch(_finger, eng::TouchPhase::BEGAN, _at); }
  void MoveTo(glm::vec2 _at, int _finger = 0) { Touch(_finger, eng::TouchPhase::MOVED, _at); }
  void Release(glm::vec2 _at, int _finger = 0) { Touch(_finger, eng::TouchPhase::ENDED, _at); }
  // A whole aim: press at `_at`, hold a frame, release there.
  void Shoot(glm::vec2 _at) {
    Press(_at);
    Steps(1);
    Release(_at);
  }
  glm::vec2 BallOnScreen() const {
    glm::vec3 p = rig.camera->WorldToScreenPoint(mover->transform->GetPosition());
    return {p.x, p.y};
  }
  // Launches the ball along the world direction (x, 0, y) of `_direction`, without the input.
  void Launch(glm::vec2 _direction) { mover->StartMove(glm::normalize(_direction)); }
  glm::vec3 BallPosition() const { return mover->transform->GetPosition(); }

  eng::World world;
  eng::PhysicsWorld* physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  eng::InputSystem* inputSystem = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  eng::UISystem* ui = world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
  int wallLayer = -1;
  TestShotFlow* level = nullptr;
  eng::UIRect* canvasRect = nullptr;
  ball::PlayerInput* input = nullptr;
  ball::CameraRig rig;
  ball::MoveController* mover = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::TrailRenderer* trail = nullptr;
  eng::LineRenderer* line = nullptr;
  ball::AimView* aim = nullptr;
};

}  // namespace balltest
