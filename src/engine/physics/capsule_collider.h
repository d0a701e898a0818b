#pragma once
// A capsule collider: a cylinder with half-sphere caps along `direction`. `height` is the whole
// length, caps included; a height below twice the radius makes it a sphere.
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.0f;  // local units, end to end
  Axis direction = Axis::Y;

  ShapeDesc Describe() const override {
    ShapeDesc d;
    d.kind = ShapeKind::CAPSULE;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = direction;
    return d;
  }
};

}  // namespace eng
