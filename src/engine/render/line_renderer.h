#pragma once
// Draws a polyline as a ribbon that faces the camera (or lies flat), coloured along its length
// by a gradient: t = 0 at the first point, 1 at the last. The aim line is one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  float startWidth = 0.1f;  // world units at the first point
  float endWidth = 0.1f;    // at the last point
  Gradient colorGradient;
  // true: positions are world points; false: local to this object's transform.
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  LineAlignment alignment = LineAlignment::VIEW;
  // A border drawn under the line, `outlineWidth` world units wide on each side (0: none), in
  // `outlineColor`, whose alpha is multiplied by the gradient's so the border fades with the
  // line. It keeps a line in the floor's own colour readable.
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};

  int PositionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int _count);
  void SetPosition(int _index, const glm::vec3& _position);
  glm::vec3 GetPosition(int _index) const;
  void SetPositions(const std::vector<glm::vec3>& _positions);
  const std::vector<glm::vec3>& Positions() const { return positions; }

  // The ribbon as seen from `_viewPos`, appended to `_out`.
  void BuildGeometry(const glm::vec3& _viewPos, ColorGeometry& _out) const;

 private:
  std::vector<glm::vec3> positions;
};

}  // namespace eng
