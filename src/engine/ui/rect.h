#pragma once
// An axis-aligned rectangle in some 2D space (canvas units or pixels): its minimum corner and size.
#include <glm/vec2.hpp>

namespace eng {

struct RectF {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 _p) const {
    return _p.x >= min.x && _p.y >= min.y && _p.x <= min.x + size.x && _p.y <= min.y + size.y;
  }
};

}  // namespace eng
