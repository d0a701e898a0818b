#pragma once
// An RGBA8 picture read back from the framebuffer: rows from the bottom up, like screen pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4, row 0 at the bottom

  bool Empty() const { return width <= 0 || height <= 0; }
  // (x, y) in pixels from the bottom-left; clamped to the picture.
  Pixel At(int _x, int _y) const;
  // Average over the square of side 2 x _radius + 1 around (x, y).
  Pixel Average(int _x, int _y, int _radius) const;
  // Writes a PNG (top row first, opaque); false after logging when it cannot.
  bool SavePng(const std::string& _path) const;
};

}  // namespace eng
