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
  std::vector<bool> known(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    float a = px[i].a;
    known[i] = a > 1e-4f;
    straight[i] = known[i] ? glm::vec4(glm::vec3(px[i]) / a, a) : glm::vec4(0.0f);
  }
  // Grow the painted colours outwards a few texels (alpha stays 0).
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<bool> next = known;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        size_t i = static_cast<size_t>(y) * width + x;
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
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
          next[i] = true;
        }
      }
    known.swap(next);
  }
  std::vector<uint8_t> out(px.size() * 4);
  for (size_t i = 0; i < px.size(); ++i)
    for (int k = 0; k < 4; ++k)
      out[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(straight[i][k], 0.0f, 1.0f) * 255.0f));
  return out;
}

}  // namespace content
