#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under physics.
//
// Settings are plain fields, read before every physics step, so they can change at any time,
// `isKinematic` included while the body moves. A dynamic body is moved by forces, contacts and
// its velocity, and the physics world writes its pose into the transform after each step. A
// kinematic body is moved only by code: MovePosition/MoveRotation sweep it (it pushes dynamic
// bodies and carries that motion's velocity), setting its transform teleports it.
// Velocity reads are the values after the last step plus what code has set or added since.
// The centre of mass is the object's origin; a body of several colliders has the inertia of the box
// around them.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace eng {

class PhysicsWorld;

enum class ForceMode {
  FORCE,            // newtons, spread over the next step
  ACCELERATION,     // units/s^2 whatever the mass, over the next step
  IMPULSE,          // newton-seconds, at once
  VELOCITY_CHANGE,  // units/s whatever the mass, at once
};

enum class CollisionDetection {
  DISCRETE,    // contacts are looked for at each step's positions
  CONTINUOUS,  // the motion between steps is swept too: for small, fast bodies (the ball). Needs
               // the body's only collider centred on it; otherwise it runs DISCRETE (with a warning).
};

// Bits of Rigidbody::constraints: which axes the physics may not move or turn it along (world axes).
namespace Freeze {
enum : uint32_t {
  NONE = 0,
  POSITION_X = 1u << 1,
  POSITION_Y = 1u << 2,
  POSITION_Z = 1u << 3,
  ROTATION_X = 1u << 4,
  ROTATION_Y = 1u << 5,
  ROTATION_Z = 1u << 6,
  POSITION = POSITION_X | POSITION_Y | POSITION_Z,
  ROTATION = ROTATION_X | ROTATION_Y | ROTATION_Z,
  ALL = POSITION | ROTATION,
};
}  // namespace Freeze

class Rigidbody : public Component {
 public:
  float mass = 1.0f;          // kilograms; must be above 0
  bool isKinematic = false;   // moved by code only
  bool useGravity = true;
  float drag = 0.0f;          // per second: the speed falls as 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // the same for the spin
  uint32_t constraints = Freeze::NONE;
  CollisionDetection collisionDetection = CollisionDetection::DISCRETE;

  // Units per second, world space. Frozen axes read and stay 0.
  glm::vec3 GetVelocity() const { return velocity; }
  void SetVelocity(const glm::vec3& _velocity);
  // Radians per second about each world axis.
  glm::vec3 GetAngularVelocity() const { return angularVelocity; }
  void SetAngularVelocity(const glm::vec3& _angularVelocity);

  void AddForce(const glm::vec3& _force, ForceMode _mode = ForceMode::FORCE);
  // Kinematic: moves there during the next step, sweeping what is in the way. Dynamic: teleports.
  void MovePosition(const glm::vec3& _position);
  void MoveRotation(const glm::quat& _rotation);

  // A sleeping body stays still and costs nothing until something touches it or it is woken.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 Masked(const glm::vec3& _v, bool _angular) const;

  PhysicsWorld* physicsWorld = nullptr;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
  bool velocityDirty = false;  // set by code since the last step: pushed before the next one
  glm::vec3 pendingForce{0.0f};
  std::optional<glm::vec3> pendingPosition;
  std::optional<glm::quat> pendingRotation;
  bool sleepRequested = false;
  bool wakeRequested = false;
  // Counts MovePosition/MoveRotation calls of every body, so casts with none since can skip the poses.
  static inline uint32_t moveRequests = 0;
};

}  // namespace eng
