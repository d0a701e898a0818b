#pragma once
// Inverting a UI element's matrix in the canvas plane (z plays no part in the UI).
#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace eng {

// `_local` such that _toCanvas * _local == _canvasPoint; false for a degenerate (zero-scale) matrix.
inline bool CanvasToLocal(const glm::mat4& _toCanvas, glm::vec2 _canvasPoint, glm::vec2& _local) {
  glm::mat2 a{glm::vec2(_toCanvas[0]), glm::vec2(_toCanvas[1])};
  float det = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  if (std::abs(det) < 1e-12f) return false;
  _local = glm::inverse(a) * (_canvasPoint - glm::vec2(_toCanvas[3]));
  return true;
}

}  // namespace eng
