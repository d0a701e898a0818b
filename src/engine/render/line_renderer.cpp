/*
 * Keeps a list of points and turns it into ribbon geometry for a given view position.
 * BuildGeometry works on a copy of the points: it moves them to world space, closes the loop,
 * measures the length, adds vertices at gradient keys and passes the result to AppendRibbon, so
 * the stored points stay unchanged.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/transform.h"

namespace eng {

LineRenderer::LineRenderer() {
  castShadows = false;
  receiveShadows = false;
}

void LineRenderer::SetPositionCount(int _count) {
  // A negative count empties the line. Growing from 2 points to 4 repeats the second point twice.
  _count = std::max(0, _count);
  glm::vec3 fill = positions.empty() ? glm::vec3(0.0f) : positions.back();
  positions.resize(static_cast<size_t>(_count), fill);
}

void LineRenderer::SetPosition(int _index, const glm::vec3& _position) {
  // With asserts compiled out, a bad index leaves the points untouched here, and GetPosition
  // returns the origin.
  assert(_index >= 0 && _index < PositionCount() && "SetPosition: index out of range");
  if (_index >= 0 && _index < PositionCount()) positions[static_cast<size_t>(_index)] = _position;
}

glm::vec3 LineRenderer::GetPosition(int _index) const {
  assert(_index >= 0 && _index < PositionCount() && "GetPosition: index out of range");
  if (_index < 0 || _index >= PositionCount()) return glm::vec3(0.0f);
  return positions[static_cast<size_t>(_index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& _positions) { positions = _positions; }

void LineRenderer::BuildGeometry(const glm::vec3& _viewPos, ColorGeometry& _out) const {
  if (positions.size() < 2) return;
  std::vector<glm::vec3> world = positions;
  // Must come before the lengths are measured, since the transform's scale can change them. The
  // widths are not scaled.
  if (!useWorldSpace)
    for (glm::vec3& p : world) p = transform->TransformPoint(p);
  if (loop) world.push_back(world.front());
  // The gradient and the width run along the length, not the point count.
  std::vector<float> along(world.size(), 0.0f);
  for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + glm::distance(world[i - 1], world[i]);
  float total = along.back();
  // Colours blend linearly between ribbon vertices, so a vertex goes at every gradient key:
  // otherwise a two-point line would lose a plateau such as "solid for 40 %, then fading".
  std::vector<float> keys;
  for (auto& k : colorGradient.ColorKeys()) keys.push_back(k.time);
  for (auto& k : colorGradient.AlphaKeys()) keys.push_back(k.time);
  std::sort(keys.begin(), keys.end());
  std::vector<RibbonPoint> pts;
  pts.reserve(world.size() + keys.size());
  auto add = [&](const glm::vec3& _p, float _t) {
    pts.push_back({_p, startWidth + (endWidth - startWidth) * _t, colorGradient.Evaluate(_t)});
  };
  for (size_t i = 0; i < world.size(); ++i) {
    // When all points coincide the length is 0; t then stays 0 and no key vertices are added,
    // which avoids dividing by zero.
    float t = total > 0.0f ? along[i] / total : 0.0f;
    add(world[i], t);
    if (i + 1 == world.size() || total <= 0.0f) continue;
    float t1 = along[i + 1] / total;
    // Keys within 1e-4 of either end are skipped because a vertex is already there; the test also
    // ensures t1 > t for the division. On a straight line of length 10, a key at 0.4 adds a vertex
    // 4 units along.
    for (float k : keys)
      if (k > t + 1e-4f && k < t1 - 1e-4f) add(glm::mix(world[i], world[i + 1], (k - t) / (t1 - t)), k);
  }
  if (outlineWidth > 0.0f) {
    // Drawn first, so the line itself lies on top.
    std::vector<RibbonPoint> border = pts;
    for (RibbonPoint& p : border) {
      // Both sides grow: a 0.1 wide line with an outline of 0.02 gets a 0.14 wide border.
      p.width += 2.0f * outlineWidth;
      p.color = Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * p.color.a);
    }
    AppendRibbon(border, _viewPos, alignment, _out);
  }
  AppendRibbon(pts, _viewPos, alignment, _out);
}

}  // namespace eng
