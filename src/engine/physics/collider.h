#pragma once
// The base of every collider: a shape on a scene object that takes part in the physics world.
//
// A collider on an object with a Rigidbody, or below one (its children, up to the next
// Rigidbody), is part of that body; any other collider is static. A trigger collider does not
// push anything and reports OnTriggerEnter instead of OnCollisionEnter. Disabling the component
// or deactivating its object takes it out of the simulation; changes to its fields and to its
// transform (scale included) are picked up before the next physics step or query.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/surface_material.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;

enum class ShapeKind { BOX, SPHERE, CAPSULE };
enum class Axis { X, Y, Z };

// A collider's shape in its object's own units, before the transform's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::BOX;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // BOX: full edge lengths
  float radius = 0.5f;   // SPHERE, CAPSULE
  float height = 2.0f;   // CAPSULE: end to end, caps included
  Axis axis = Axis::Y;   // CAPSULE: the long axis
  bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  SurfaceMaterial material;
  // Offset of the shape from the object's origin, in the object's local units.
  glm::vec3 center{0.0f};

  // The Rigidbody this collider belongs to (on its object or an ancestor), or nullptr when static.
  Rigidbody* GetAttachedRigidbody() const;
  // True while the physics world simulates it (registered, active and enabled).
  bool InSimulation() const { return physicsWorld != nullptr; }

  virtual ShapeDesc Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physicsWorld = nullptr;
};

}  // namespace eng
