#pragma once
// Leaves a fading ribbon behind its object: while `emitting`, a point is dropped each time the
// object has moved `minVertexDistance`; each point lives `time` seconds of game time. The
// gradient and width run over a point's age: t = 0 at the object, 1 when it expires.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace eng {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer();

  float time = 0.5f;               // seconds a point lives
  float startWidth = 0.3f;         // world units at the object
  float endWidth = 0.0f;           // at the expiring end
  float minVertexDistance = 0.1f;  // world units between dropped points
  Gradient colorGradient;
  LineAlignment alignment = LineAlignment::VIEW;
  // While false no points are added; the old ones still fade. Turning it back on starts a new
  // piece of trail, so a trail never bridges the gap the object moved in the meantime.
  bool emitting = true;

  // Forgets every point: after moving the object elsewhere no streak joins old and new place.
  void Clear();
  // Points alive now (the live head at the object is not counted).
  int PositionCount() const { return static_cast<int>(points.size()); }
  glm::vec3 GetPosition(int _index) const { return points.at(static_cast<size_t>(_index)).position; }

  void OnEnable() override;
  void LateUpdate() override;

  // The ribbon as seen from `_viewPos` at game time `_now`, appended to `_out`.
  void BuildGeometry(const glm::vec3& _viewPos, double _now, ColorGeometry& _out) const;

 private:
  struct Point {
    glm::vec3 position;
    double born;
    bool startsPiece;  // not joined to the point before it
  };
  std::vector<Point> points;
  bool wasEmitting = false;
  bool breakNext = true;
};

}  // namespace eng
