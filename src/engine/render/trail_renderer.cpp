/*
 * Records where a moving object has been and turns that record into ribbons. The late update
 * expires old points and adds new ones, while geometry building only reads them, cutting the list
 * wherever a point starts a new piece.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace eng {

TrailRenderer::TrailRenderer() {
  castShadows = false;
  receiveShadows = false;
  colorGradient = Gradient::Fade(Color::White(), 1.0f, 0.0f);
}

void TrailRenderer::Clear() {
  points.clear();
  breakNext = true;
}

void TrailRenderer::OnEnable() { breakNext = true; }

void TrailRenderer::LateUpdate() {
  double now = Time::time;
  // The floor keeps the division by `life` in BuildGeometry finite; both methods must use the same
  // value.
  float life = std::max(1e-4f, time);
  std::erase_if(points, [&](const Point& p) { return now - p.born >= life; });
  if (!points.empty()) points.front().startsPiece = true;
  if (!emitting) {
    wasEmitting = false;
    return;
  }
  // Emission has just resumed, so the point added below must not join the older ones.
  if (!wasEmitting) breakNext = true;
  wasEmitting = true;
  glm::vec3 here = transform->GetPosition();
  bool far = points.empty() || breakNext ||
             glm::distance(points.back().position, here) >= std::max(1e-4f, minVertexDistance);
  if (far) {
    points.push_back({here, now, breakNext});
    breakNext = false;
  }
}

void TrailRenderer::BuildGeometry(const glm::vec3& _viewPos, double _now, ColorGeometry& _out) const {
  float life = std::max(1e-4f, time);
  auto point = [&](const glm::vec3& _p, double _born) {
    // With the default widths and life, a point 0.25 s old gets t = 0.5 and width 0.15.
    float t = std::clamp(static_cast<float>((_now - _born) / life), 0.0f, 1.0f);
    return RibbonPoint{_p, startWidth + (endWidth - startWidth) * t, colorGradient.Evaluate(t)};
  };
  std::vector<RibbonPoint> piece;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].startsPiece && !piece.empty()) {
      AppendRibbon(piece, _viewPos, alignment, _out);
      piece.clear();
    }
    piece.push_back(point(points[i].position, points[i].born));
  }
  // The newest piece reaches the object itself while it emits.
  if (emitting && wasEmitting && !points.empty() && !breakNext) piece.push_back(point(transform->GetPosition(), _now));
  // A last piece with fewer than two distinct points adds nothing, so an empty trail needs no
  // check.
  AppendRibbon(piece, _viewPos, alignment, _out);
}

}  // namespace eng
