#pragma once
// The result of a ray or sphere cast: the closest surface it met.
#include <glm/glm.hpp>

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};   // world position of the hit (for a sphere cast: on the surface hit)
  glm::vec3 normal{0.0f};  // unit surface normal there, facing the caster
  float distance = 0.0f;   // world units from the origin along the direction (0: no hit)
  // Valid for the rest of the frame; nullptr when nothing was hit.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr for a static collider
  Transform* transform = nullptr;  // the collider's transform
};

}  // namespace eng
