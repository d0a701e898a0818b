#pragma once
// Signed distances in pixels (negative inside) for painting sprites: shapes stay anti-aliased at
// any size because coverage comes from the distance, not from sampling.
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::sdf {

inline float Circle(glm::vec2 _p, glm::vec2 _c, float _r) { return glm::length(_p - _c) - _r; }

// A box centred at `_c` with half size `_h` and corner radius `_r`.
inline float RoundBox(glm::vec2 _p, glm::vec2 _c, glm::vec2 _h, float _r) {
  glm::vec2 q = glm::abs(_p - _c) - _h + glm::vec2(_r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - _r;
}

// A stroke from a to b of radius `_r` (round caps).
inline float Segment(glm::vec2 _p, glm::vec2 _a, glm::vec2 _b, float _r) {
  glm::vec2 pa = _p - _a, ba = _b - _a;
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - _r;
}

// A polyline stroke.
inline float Polyline(glm::vec2 _p, const std::vector<glm::vec2>& _pts, float _r) {
  float d = 1e9f;
  for (size_t i = 0; i + 1 < _pts.size(); ++i) d = std::min(d, Segment(_p, _pts[i], _pts[i + 1], _r));
  return d;
}

// Any simple polygon (convex or not): distance to the nearest edge, negative inside.
inline float Polygon(glm::vec2 _p, const std::vector<glm::vec2>& _v) {
  float d = glm::dot(_p - _v[0], _p - _v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = _v.size() - 1; i < _v.size(); j = i, ++i) {
    glm::vec2 e = _v[j] - _v[i], w = _p - _v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = _p.y >= _v[i].y, c2 = _p.y < _v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// An ellipse, approximately (exact on the axes; plenty for anti-aliasing).
inline float Ellipse(glm::vec2 _p, glm::vec2 _c, glm::vec2 _radii) {
  glm::vec2 q = (_p - _c) / _radii;
  float k = glm::length(q);
  return (k - 1.0f) * std::min(_radii.x, _radii.y);
}

inline float Ring(glm::vec2 _p, glm::vec2 _c, float _r, float _halfWidth) {
  return std::abs(glm::length(_p - _c) - _r) - _halfWidth;
}

// Star with `_points` tips, outer and inner radius, first tip straight up (y grows downwards).
inline std::vector<glm::vec2> StarPoints(glm::vec2 _c, float _outer, float _inner, int _points) {
  std::vector<glm::vec2> v;
  const float PI = 3.14159265358979f;
  for (int i = 0; i < _points * 2; ++i) {
    float a = -PI / 2 + static_cast<float>(i) * PI / static_cast<float>(_points);
    float r = i % 2 == 0 ? _outer : _inner;
    v.push_back(_c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

inline float Union(float _a, float _b) { return std::min(_a, _b); }
inline float Subtract(float _a, float _cut) { return std::max(_a, -_cut); }
inline float Intersect(float _a, float _b) { return std::max(_a, _b); }

}  // namespace content::sdf
