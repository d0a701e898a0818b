/*
 * Holds what game code asks of a rigid body between physics steps. Setters refuse non-finite input
 * and store the rest in fields that the physics world, a friend of the class, can read when it
 * steps. Impulses change the stored velocity at once, while forces add up in a pending sum.
 * Without a physics world, moves go straight to the transform.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace {
bool Finite(const glm::vec3& _v) { return std::isfinite(_v.x) && std::isfinite(_v.y) && std::isfinite(_v.z); }

// A NaN would survive every later addition, so bad input stops here and the caller keeps its old
// state.
bool Accept(const glm::vec3& _v, const char* _what, const Rigidbody* _rb) {
  if (Finite(_v)) return true;
  Log::Warning("PHYSICS", "'{}': non-finite {} ignored", _rb->gameObject->name, _what);
  return false;
}
}  // namespace

glm::vec3 Rigidbody::Masked(const glm::vec3& _v, bool _angular) const {
  using namespace Freeze;
  uint32_t x = _angular ? ROTATION_X : POSITION_X;
  uint32_t y = _angular ? ROTATION_Y : POSITION_Y;
  uint32_t z = _angular ? ROTATION_Z : POSITION_Z;
  // With POSITION_Y frozen, (3, -2, 1) becomes (3, 0, 1).
  return glm::vec3(constraints & x ? 0.0f : _v.x, constraints & y ? 0.0f : _v.y, constraints & z ? 0.0f : _v.z);
}

void Rigidbody::SetVelocity(const glm::vec3& _velocity) {
  if (!Accept(_velocity, "velocity", this)) return;
  velocity = Masked(_velocity, false);
  velocityDirty = true;
  // Tested after masking, so a push along a frozen axis alone leaves a Sleep request standing.
  if (velocity != glm::vec3(0.0f)) sleepRequested = false;  // set moving after Sleep: it moves
}

void Rigidbody::SetAngularVelocity(const glm::vec3& _angularVelocity) {
  if (!Accept(_angularVelocity, "angular velocity", this)) return;
  angularVelocity = Masked(_angularVelocity, true);
  velocityDirty = true;
  if (angularVelocity != glm::vec3(0.0f)) sleepRequested = false;
}

void Rigidbody::AddForce(const glm::vec3& _force, ForceMode _mode) {
  if (!Accept(_force, "force", this) || isKinematic) return;
  float m = mass > 0.0f && std::isfinite(mass) ? mass : 1.0f;
  switch (_mode) {
    case ForceMode::FORCE: pendingForce += _force; break;
    case ForceMode::ACCELERATION: pendingForce += _force * m; break;
    // SetVelocity masks the sum and refuses it if it overflowed. 4 newton-seconds on 2 kg add 2
    // units per second.
    case ForceMode::IMPULSE: SetVelocity(velocity + _force / m); break;
    case ForceMode::VELOCITY_CHANGE: SetVelocity(velocity + _force); break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& _position) {
  if (!Accept(_position, "position", this)) return;
  if (!physicsWorld) {
    transform->SetPosition(_position);
    return;
  }
  pendingPosition = _position;
  ++moveRequests;
}

void Rigidbody::MoveRotation(const glm::quat& _rotation) {
  if (!std::isfinite(_rotation.w) || !Accept(glm::vec3(_rotation.x, _rotation.y, _rotation.z), "rotation", this)) return;
  if (!physicsWorld) {
    transform->SetRotation(_rotation);
    return;
  }
  pendingRotation = _rotation;
  ++moveRequests;
}

void Rigidbody::Sleep() {
  velocity = angularVelocity = glm::vec3(0.0f);
  velocityDirty = true;
  sleepRequested = true;
  // Sleep and WakeUp clear each other's request, so the last call wins.
  wakeRequested = false;
}

void Rigidbody::WakeUp() {
  wakeRequested = true;
  sleepRequested = false;
}

bool Rigidbody::IsSleeping() const {
  // A request counts at once, before the physics world has acted on it.
  if (sleepRequested) return true;
  return physicsWorld && physicsWorld->IsSleeping(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (physicsWorld) physicsWorld->Unregister(this);
}

}  // namespace eng
