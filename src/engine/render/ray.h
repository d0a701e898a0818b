#pragma once
// A half-line in world space: cameras cast them from screen points, physics traces them.
#include <glm/glm.hpp>

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float _distance) const { return origin + direction * _distance; }
};

}  // namespace eng
