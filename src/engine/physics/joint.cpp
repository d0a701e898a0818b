#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"

namespace eng {

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Register(this);
}

void Joint::OnDisable() {
  if (physicsWorld) physicsWorld->Unregister(this);
}

}  // namespace eng
