#pragma once
// The base of the joints that tie a Rigidbody to another one (or to the world): ragdoll limbs.
//
// A joint sits on an object with a Rigidbody. The joint's frame is taken when it first connects:
// `anchor` in this object's local units, `axis` the main axis, both as this object lies at that
// moment; the connected body keeps the relative pose it had then. TakeFrameNow() takes the frame
// from the poses of this moment instead, for a joint that connects later (a ragdoll that joins
// the simulation mid-animation still bends about its earlier layout). A joint whose connected body is
// destroyed or leaves the simulation lets go; it connects again when the body returns. Fields
// changed while connected take effect on the next step: limits and `enableCollision` as they are,
// a moved `anchor` or `axis` as if it had been there at connection.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;

enum class JointKind { CONE_TWIST, HINGE };

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  // none: tied to the world where the anchor lies
  glm::vec3 anchor{0.0f};        // local units of this object
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  bool enableCollision = false;  // whether the two bodies still collide with each other

  virtual JointKind Kind() const = 0;

  // The frame from this object and the connected body as they lie now, whenever it connects.
  void TakeFrameNow();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physicsWorld = nullptr;
  // World poses kept by TakeFrameNow: the anchor, this object and the connected body.
  bool frameTaken = false;
  glm::vec3 takenAnchor{0.0f};
  glm::vec3 takenPosition{0.0f};
  glm::quat takenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 takenConnectedPosition{0.0f};
  glm::quat takenConnectedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
