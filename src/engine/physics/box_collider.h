#pragma once
// A box collider: an axis-aligned box in its object's local frame, `size` units along each axis.
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths, local units

  ShapeDesc Describe() const override {
    ShapeDesc d;
    d.kind = ShapeKind::BOX;
    d.center = center;
    d.size = size;
    return d;
  }
};

}  // namespace eng
