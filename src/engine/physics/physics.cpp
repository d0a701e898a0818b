/*
 * Forwards casts and gravity to the current world's PhysicsWorld, looked up afresh on each call.
 * With none, casts miss and gravity reads as the default.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng::Physics {
namespace {
bool warned = false;

PhysicsWorld* Get() {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Warns once per process, as casts may run every frame; both casts and SetGravity share the
  // flag.
  if (!w && !warned) {
    warned = true;
    Log::Warning("PHYSICS", "a physics query with no physics system: nothing is hit");
  }
  return w;
}
}  // namespace

bool Raycast(const glm::vec3& _origin, const glm::vec3& _direction, float _maxDistance, uint32_t _layerMask,
             RaycastHit& _hit, TriggerQuery _triggers) {
  // Cleared before the lookup, so a hit reused from an earlier cast is empty even without a world.
  _hit = RaycastHit{};
  PhysicsWorld* w = Get();
  return w && w->Raycast(_origin, _direction, _maxDistance, _layerMask, _hit, _triggers);
}

bool SphereCast(const glm::vec3& _origin, float _radius, const glm::vec3& _direction, float _maxDistance,
                uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers) {
  _hit = RaycastHit{};
  PhysicsWorld* w = Get();
  return w && w->SphereCast(_origin, _radius, _direction, _maxDistance, _layerMask, _hit, _triggers);
}

glm::vec3 GetGravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->GetGravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void SetGravity(const glm::vec3& _gravity) {
  if (PhysicsWorld* w = Get()) w->SetGravity(_gravity);
}

}  // namespace eng::Physics
