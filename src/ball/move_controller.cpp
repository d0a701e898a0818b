#include "ball/move_controller.h"

#include <cmath>

#include "ball/camera_controller.h"
#include "ball/player_input.h"
#include "ball/shot_flow.h"
#include "core/audio_manager.h"
#include "core/vibrate_manager.h"
#include "core/wiring_check.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace ball {

namespace {
glm::vec3 Flat(glm::vec2 _v) { return glm::vec3(_v.x, 0.0f, _v.y); }

}  // namespace

void MoveController::Awake() {
  rig = GetComponent<eng::Rigidbody>();
  core::WiringCheck(rig, "BALL", "the ball carries a rigid body");
  ShotFlow* level = flow.Get();
  PlayerInput* input = level ? level->TouchInput() : nullptr;
  if (!input) {
    eng::Log::Warning("BALL", "the ball has no level flow with a touch input; only StartMove launches it");
    return;
  }
  input->endTouch.Subscribe(this, [this](glm::vec2 _direction) { StartMove(_direction); });
}

float MoveController::ShotTime() const {
  const ShotFlow* level = flow.Get();
  const float levelTime = level ? level->LevelTime() : ShotFlow::DEFAULT_LEVEL_TIME;
  if (levelTime > 0.0f && std::isfinite(levelTime)) return levelTime;
  if (!warnedShotTime) eng::Log::Warning("BALL", "levelTime {} is not a positive time; shots end at once", levelTime);
  warnedShotTime = true;
  return 0.0f;
}

float MoveController::CurrentSpeed() const {
  const float shotTime = ShotTime();
  const float value = speedCurve(shotTime > 0.0f ? timer / shotTime : 1.0f) * speed;
  if (std::isfinite(value)) return value;
  if (!warnedSpeed) eng::Log::Warning("BALL", "ball speed {} is not a number; the ball stands still", speed);
  warnedSpeed = true;
  return 0.0f;
}

void MoveController::StartMove(glm::vec2 _direction) {
  if (isMoving || glm::dot(_direction, _direction) < 1e-10f) return;
  if (!std::isfinite(_direction.x) || !std::isfinite(_direction.y)) {
    eng::Log::Warning("BALL", "launch direction ({}, {}) is not finite; the ball stays", _direction.x, _direction.y);
    return;
  }
  isMoving = true;
  timer = 0.0f;
  warnedShotTime = warnedSpeed = false;  // one warning per shot, not one per frame
  if (rig) rig->SetVelocity(Flat(_direction) * CurrentSpeed());
  if (eng::TrailRenderer* t = trail.Get()) t->emitting = true;
}

void MoveController::Update() {
  if (!rig) return;
  if (!isMoving) {
    rig->SetVelocity(glm::vec3(0.0f));
    return;
  }
  timer += eng::Time::deltaTime;
  const glm::vec3 v = rig->GetVelocity();
  lastVelocity = glm::vec2(v.x, v.z);
  const glm::vec3 flat(v.x, 0.0f, v.z);
  const float length = glm::length(flat);
  currentDirection = length > MIN_SPEED ? flat / length : glm::vec3(0.0f);
  glm::vec3 velocity = currentDirection * CurrentSpeed();
  rig->SetVelocity(velocity);
  if (timer >= ShotTime()) {
    isMoving = false;
    endMove.Invoke();
    velocity = glm::vec3(0.0f);
    rig->SetVelocity(velocity);
    if (eng::TrailRenderer* t = trail.Get()) t->emitting = false;
  }
  // A rolling look, a turn per frame in proportion to the speed.
  transform->SetRotation(eng::EulerToQuat(glm::vec3(velocity.z, 0.0f, -velocity.x)) * transform->GetRotation());
}

void MoveController::OnCollisionEnter(const eng::Collision& _collision) {
  if (!rig || !_collision.gameObject) return;
  eng::GameObject* other = _collision.gameObject;
  if (other->CompareTag(SKITTLE_TAG)) {
    // The solver's push is undone: a skittle never deflects the ball.
    rig->SetVelocity(currentDirection * CurrentSpeed());
    if (CameraController* c = cameraController.Get()) c->Shake();
    onSkittleHit.Invoke(_collision.contacts.empty() ? other->transform.GetPosition() : _collision.contacts.front().point);
    return;
  }
  // Anything else, the limbs of a skittle already knocked over among them, is left to the
  // solver: the next update keeps the way it gave and restores the speed.
  const int wall = eng::Layers::NameToLayer("Wall");
  if (wall >= 0 && other->layer == wall) ReflectOffWall(_collision);
}

void MoveController::ReflectOffWall(const eng::Collision& _collision) {
  if (_collision.contacts.empty()) return;
  const glm::vec3 normal = _collision.contacts.front().normal;
  const glm::vec2 n(normal.x, normal.z);
  // From the velocity of the last frame update: the solver has already changed the current one.
  const glm::vec2 v = lastVelocity;
  // The normal points from the wall to the ball; a ball already leaving the wall (a second
  // contact before the next update) keeps its way instead of being turned back into it.
  const glm::vec2 r = glm::dot(v, n) < 0.0f ? v - 2.0f * glm::dot(v, n) * n : v;
  const float length = glm::length(r);
  const glm::vec2 dir = length > MIN_SPEED ? r / length : glm::vec2(0.0f);
  const glm::vec2 velocity = dir * CurrentSpeed();
  rig->SetVelocity(Flat(velocity));
  // Until the next update, later contacts (a corner, a skittle right after the wall, the many
  // steps of a long frame) start from the reflected way, not from the one before the bounce.
  lastVelocity = velocity;
  currentDirection = Flat(dir);
  Lumo::Audio::AudioManager::PlayRandom("touch");
  Lumo::Vibrate::VibrateManager::VibratePop();
  onWallBounce.Invoke(_collision.contacts.front().point, normal);
}

void MoveController::SetPosition(glm::vec3 _position) {
  transform->SetPosition(_position);
  if (rig) {
    rig->SetVelocity(glm::vec3(0.0f));
    rig->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (eng::TrailRenderer* t = trail.Get()) t->Clear();
  isMoving = false;
}

}  // namespace ball
