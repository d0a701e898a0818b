#pragma once
// A sphere collider. Under a non-uniform scale the sphere takes the largest scale of the three.
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units

  ShapeDesc Describe() const override {
    ShapeDesc d;
    d.kind = ShapeKind::SPHERE;
    d.center = center;
    d.radius = radius;
    return d;
  }
};

}  // namespace eng
