#pragma once
// A floating-point bitmap that sprite recipes paint into, layer over layer, from signed distances.
// Pixel centres sit at (x + 0.5, y + 0.5) with y growing downwards, as in the finished sprite.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace content {

// 0xRRGGBB and an alpha.
inline glm::vec4 Hex(unsigned _rgb, float _a = 1.0f) {
  return glm::vec4(((_rgb >> 16) & 0xFF) / 255.0f, ((_rgb >> 8) & 0xFF) / 255.0f, (_rgb & 0xFF) / 255.0f, _a);
}

class PaintCanvas {
 public:
  using Shape = std::function<float(glm::vec2)>;       // signed distance, pixels
  using Shade = std::function<glm::vec4(glm::vec2)>;   // straight colour at a point

  PaintCanvas(int _width, int _height);

  int Width() const { return width; }
  int Height() const { return height; }

  // Paints the shape over what is there; `_softness` is the width of the edge ramp in pixels
  // (1 for a crisp anti-aliased edge, more for shadows and glows).
  void Fill(const Shape& _shape, const Shade& _shade, float _softness = 1.0f);
  void Fill(const Shape& _shape, glm::vec4 _color, float _softness = 1.0f);
  // Clears the shape back to transparent (holes, gaps).
  void Erase(const Shape& _shape, float _softness = 1.0f);
  // A vertical gradient between two colours over rows `_top`..`_bottom`.
  static Shade Vertical(glm::vec4 _top, glm::vec4 _bottom, float _topY, float _bottomY);

  // Straight-alpha RGBA8, row 0 at the top. Fully transparent texels take the colour of their
  // painted neighbours, so filtering never darkens the edges.
  std::vector<uint8_t> ToRgba() const;

 private:
  int width, height;
  std::vector<glm::vec4> px;  // premultiplied
};

}  // namespace content
