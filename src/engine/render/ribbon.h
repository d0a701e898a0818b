#pragma once
// Geometry for lines, trails and particles, built on the CPU each frame: coloured vertices and
// triangle indices. The GL renderer uploads the result; tests inspect it directly.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace eng {

struct ColorVertex {
  glm::vec3 position;
  glm::vec4 color;  // sRGB, straight alpha
  glm::vec2 uv;     // u along the ribbon (0..1), v across (0..1); particles: the quad corner
};

struct ColorGeometry {
  std::vector<ColorVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// How a ribbon turns: towards the viewer (readable from anywhere) or lying flat, facing +Y.
enum class LineAlignment { VIEW, HORIZONTAL };

struct RibbonPoint {
  glm::vec3 position;
  float width;  // world units
  Color color;
};

// Appends a ribbon through `_points` (a polyline; coincident neighbours are skipped) seen from
// `_viewPos`. Corners are mitred so the ribbon keeps its width around folds.
void AppendRibbon(const std::vector<RibbonPoint>& _points, const glm::vec3& _viewPos, LineAlignment _alignment,
                  ColorGeometry& _out);

}  // namespace eng
