#include "content/sprites/paint_canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

PaintCanvas::PaintCanvas(int _width, int _height)
    : width(_width), height(_height), px(static_cast<size_t>(_width) * _height, glm::vec4(0.0f)) {}

namespace {
float Coverage(float _d, float _softness) { return std::clamp(0.5f - _d / std::max(_softness, 1e-3f), 0.0f, 1.0f); }
}  // namespace

void PaintCanvas::Fill(const Shape& _shape, const Shade& _shade, float _softness) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float c = Coverage(_shape(p), _softness);
      if (c <= 0.0f) continue;
      glm::vec4 s = _shade(p);
      float a = s.a * c;
      glm::vec4& d = px[static_cast<size_t>(y) * width + x];
      d = glm::vec4(glm::vec3(s) * a, a) + d * (1.0f - a);
    }
}

void PaintCanvas::Fill(const Shape& _shape, glm::vec4 _color, float _softness) {
  Fill(_shape, [_color](glm::vec2) { return _color; }, _softness);
}

void PaintCanvas::Erase(const Shape& _shape, float _softness) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      px[static_cast<size_t>(y) * width + x] *= 1.0f - Coverage(_shape(p), _softness);
    }
}

PaintCanvas::Shade PaintCanvas::Vertical(glm::vec4 _top, glm::vec4 _bottom, float _topY, float _bottomY) {
  return [=](glm::vec2 _p) {
    float t = std::clamp((_p.y - _topY) / std::max(_bottomY - _topY, 1e-3f), 0.0f, 1.0f);
    return glm::mix(_top, _bottom, t);
  };
}

std::vector<uint8_t> PaintCanvas::ToRgba() const {
  std::vector<glm::vec4> straight(px.size());
  std::vector<uint8_t> known(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    float a = px[i].a;
    known[i] = a > 1e-4f;
    straight[i] = known[i] ? glm::vec4(glm::vec3(px[i]) / a, a) : glm::vec4(0.0f);
  }
  // Grow the painted colours outwards a few texels (alpha stays 0). Each pass fills the unknown
  // texels next to known ones with their mean; only texels beside those filled by the previous
  // pass can change in the next, so each pass visits just that frontier.
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  std::vector<uint8_t> queued(px.size());
  std::vector<size_t> frontier, filled;
  auto queueNeighbours = [&](size_t _i) {
    int x = static_cast<int>(_i % static_cast<size_t>(width)), y = static_cast<int>(_i / static_cast<size_t>(width));
    for (int k = 0; k < 4; ++k) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      size_t j = static_cast<size_t>(ny) * width + nx;
      if (!known[j] && !queued[j]) {
        queued[j] = 1;
        frontier.push_back(j);
      }
    }
  };
  for (size_t i = 0; i < px.size(); ++i)
    if (known[i]) queueNeighbours(i);
  for (int pass = 0; pass < 8 && !frontier.empty(); ++pass) {
    filled.clear();
    for (size_t i : frontier) {
      int x = static_cast<int>(i % static_cast<size_t>(width)), y = static_cast<int>(i / static_cast<size_t>(width));
      glm::vec3 sum(0.0f);
      int n = 0;
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        size_t j = static_cast<size_t>(ny) * width + nx;
        if (known[j]) {
          sum += glm::vec3(straight[j]);
          ++n;
        }
      }
      if (n) {
        straight[i] = glm::vec4(sum / static_cast<float>(n), 0.0f);
        filled.push_back(i);
      }
    }
    // Known from the next pass on: this pass read only texels known before it.
    for (size_t i : filled) known[i] = 1;
    frontier.clear();
    for (size_t i : filled) queueNeighbours(i);
  }
  std::vector<uint8_t> out(px.size() * 4);
  for (size_t i = 0; i < px.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      // Rounds half away from zero as lround does (exact in double); NaN gives 0 as lround's
      // out-of-range result does once narrowed.
      float v = std::clamp(straight[i][k], 0.0f, 1.0f) * 255.0f;
      out[i * 4 + k] = v >= 0.0f ? static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5)) : 0;
    }
  return out;
}

}  // namespace content
