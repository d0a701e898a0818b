/*
 * Ties a collider's enabled state to its registration with the physics world, and finds the body
 * it belongs to by walking up the transform tree.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace {
// Shared by all colliders in the process, so the warning is logged once, not per object.
bool warnedNoPhysics = false;
}  // namespace

Rigidbody* Collider::GetAttachedRigidbody() const {
  // The search starts at the collider's own object and passes over a disabled or dying body, so an
  // ancestor's body can take its place.
  for (Transform* t = transform; t; t = t->GetParent())
    if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
      if (rb->IsActiveAndEnabled() && !rb->IsDestroying()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) {
    w->Register(this);
  } else if (!warnedNoPhysics) {
    warnedNoPhysics = true;
    Log::Warning("PHYSICS", "'{}': this world has no physics system; its colliders stay inert", gameObject->name);
  }
}

void Collider::OnDisable() {
  if (physicsWorld) physicsWorld->Unregister(this);
}

}  // namespace eng
