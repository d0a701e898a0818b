/*
 * Turns a polyline into a flat strip of triangles appended to a shared geometry buffer. Points too
 * close to the last kept one are dropped, the running length becomes the lengthwise texture
 * coordinate, and then every kept point yields two vertices, one on either side. Neighbouring
 * pairs are joined by two triangles.
 */
#include "engine/render/ribbon.h"

#include <algorithm>

namespace eng {
namespace {
glm::vec3 SafeNormalize(const glm::vec3& _v, const glm::vec3& _fallback) {
  float len = glm::length(_v);
  return len > 1e-8f ? _v / len : _fallback;
}
}  // namespace

void AppendRibbon(const std::vector<RibbonPoint>& _in, const glm::vec3& _viewPos, LineAlignment _alignment,
                  ColorGeometry& _out) {
  std::vector<const RibbonPoint*> pts;
  pts.reserve(_in.size());
  // Comparing with the last kept point, not the previous input, guarantees that every segment
  // below has a length `glm::normalize` can divide by.
  for (const RibbonPoint& p : _in)
    if (pts.empty() || glm::distance(pts.back()->position, p.position) > 1e-5f) pts.push_back(&p);
  if (pts.size() < 2) return;

  float total = 0.0f;
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i) {
    total += glm::distance(pts[i - 1]->position, pts[i]->position);
    along[i] = total;
  }
  // Sideways direction of a segment with tangent `_t` at `_p`.
  auto side = [&](const glm::vec3& _p, const glm::vec3& _t) {
    glm::vec3 normal = _alignment == LineAlignment::VIEW ? SafeNormalize(_viewPos - _p, {0, 1, 0}) : glm::vec3(0, 1, 0);
    glm::vec3 s = glm::cross(_t, normal);
    if (glm::length(s) < 1e-6f) s = glm::cross(_t, glm::vec3(1, 0, 0));
    if (glm::length(s) < 1e-6f) s = glm::cross(_t, glm::vec3(0, 0, 1));
    return glm::normalize(s);
  };

  uint32_t base = static_cast<uint32_t>(_out.vertices.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    const glm::vec3& p = pts[i]->position;
    glm::vec3 tIn = i > 0 ? glm::normalize(p - pts[i - 1]->position) : glm::vec3(0.0f);
    glm::vec3 tOut = i + 1 < pts.size() ? glm::normalize(pts[i + 1]->position - p) : glm::vec3(0.0f);
    // In an exact hairpin the two tangents cancel out, so the incoming one is used alone.
    glm::vec3 t = SafeNormalize(tIn + tOut, i > 0 ? tIn : tOut);
    glm::vec3 s = side(p, t);
    // Mitre: widen at a fold so both segments keep their width; capped for hairpins.
    float scale = 1.0f;
    if (i > 0 && i + 1 < pts.size()) {
      // `c` is the cosine of half the turn: a flat 90 degree bend gives 0.707 and a scale of 1.41.
      // The cap limits the scale to about 2.86.
      float c = glm::dot(s, side(p, tOut));
      scale = 1.0f / std::max(0.35f, c);
    }
    float half = 0.5f * std::max(0.0f, pts[i]->width) * scale;
    glm::vec4 col = pts[i]->color.ToVec4();
    float u = total > 0.0f ? along[i] / total : 0.0f;
    _out.vertices.push_back({p - s * half, col, {u, 0.0f}});
    _out.vertices.push_back({p + s * half, col, {u, 1.0f}});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // With base 10 and i = 1, a is 12: triangles 12, 13, 14 and 13, 15, 14.
    uint32_t a = base + 2 * i;
    _out.indices.insert(_out.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace eng
