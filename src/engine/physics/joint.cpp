/*
 * Enters the joint in the current physics world while it is enabled, and can store world poses
 * from which that world later builds the constraint's frames.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace eng {

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Register(this);
}

void Joint::TakeFrameNow() {
  frameTaken = true;
  takenAnchor = transform->TransformPoint(anchor);
  takenPosition = transform->GetPosition();
  takenRotation = transform->GetRotation();
  if (Rigidbody* other = connectedBody.Get()) {
    takenConnectedPosition = other->transform->GetPosition();
    takenConnectedRotation = other->transform->GetRotation();
  }
}

void Joint::OnDisable() {
  // Null when no world existed at enable time or the world was destroyed first.
  if (physicsWorld) physicsWorld->Unregister(this);
}

}  // namespace eng
