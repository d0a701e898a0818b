#pragma once
// The physics scene of a world: a frame system (order 0) that steps the rigid-body simulation.
//
// Each fixed step (`FixedStep`, 1/60 s of game time) runs, in this order:
//  1. Bring the simulation up to date with the scene: colliders, bodies and joints that were
//     added, removed, enabled, disabled or changed; objects moved by code (static colliders,
//     kinematic bodies and teleported dynamic ones); velocities and forces set by code.
//  2. Advance the simulation by exactly `_dt`, once: no hidden sub-steps, so the same inputs give
//     the same motion.
//  3. Write the poses of dynamic bodies into their transforms (parents before children).
//  4. Deliver the step's contact and trigger reports. They are collected first and delivered
//     after, so a handler may destroy, disable or move anything; a report whose side has been
//     destroyed or disabled by an earlier handler is dropped.
// Components find the system with World::Current().GetSystem<PhysicsWorld>() when enabled; a
// world without one keeps its colliders inert. Main thread only.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace eng {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld : public FrameSystem {
 public:
  static constexpr int ORDER = 0;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current world's physics, or nullptr when there is no world or it has no physics.
  static PhysicsWorld* Find();

  // `_dt`: seconds of game time, usually 1/60.
  void FixedStep(float _dt) override;

  glm::vec3 GetGravity() const;
  void SetGravity(const glm::vec3& _gravity);

  bool Raycast(const glm::vec3& _origin, const glm::vec3& _direction, float _maxDistance, uint32_t _layerMask,
               RaycastHit& _hit, TriggerQuery _triggers);
  bool SphereCast(const glm::vec3& _origin, float _radius, const glm::vec3& _direction, float _maxDistance,
                  uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers);

  // Bodies and collider objects in the simulation (tests, benchmarks).
  size_t SimulatedObjectCount() const;

  // Called by the components when they are enabled and disabled.
  void Register(Collider* _collider);
  void Unregister(Collider* _collider);
  void Register(Rigidbody* _body);
  void Unregister(Rigidbody* _body);
  void Register(Joint* _joint);
  void Unregister(Joint* _joint);
  // Sleeping state of a simulated body; false for one not in the simulation.
  bool IsSleeping(const Rigidbody* _body) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
