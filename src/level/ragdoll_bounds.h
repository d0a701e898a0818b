#pragma once
// The invisible box that keeps knocked-down skittles' parts in the play area: slabs standing on
// the arena's wall lines, far taller than the walls, and a ceiling. Only ragdoll parts collide
// with it (its own layer collides with the ragdoll layer alone), so the ball, standing skittles,
// keys and every ray cast (the aim line, the autoplayer) never meet it, and no rule of the shot
// changes: a part still flies, just not over the wall into the scenery.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace eng {
class Transform;
}  // namespace eng

namespace level {

class RagdollBounds : public eng::Component {
 public:
  // The inside of the box in world units: x and z between the wall lines, y from the floor to
  // the ceiling's underside.
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // True when `_point` is inside, allowing `_margin` world units beyond each face.
  bool Contains(const glm::vec3& _point, float _margin = 0.0f) const;
};

namespace ragdoll_bounds {

// The layers, named on first use. BoundsLayer() also (re)applies the collision matrix: the
// bounds collide with ragdoll parts and nothing else.
int RagdollLayer();
int BoundsLayer();

// Builds the box under `_parent` around the world-space inside `_min` .. `_max`; slabs
// `_thickness` thick outside each face. Returns its root (carrying RagdollBounds).
eng::GameObject* Create(eng::Transform* _parent, const glm::vec3& _min, const glm::vec3& _max, float _thickness);

}  // namespace ragdoll_bounds

}  // namespace level
