/*
 * Samples a bottom-up RGBA picture and saves it as a PNG. Average reads through At, so both share
 * its edge clamping, while SavePng works on a flipped copy and leaves the picture untouched.
 */
#include "engine/render/pixel_buffer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

Pixel PixelBuffer::At(int _x, int _y) const {
  // An empty picture reads as transparent black; without this the clamp below would get an upper
  // bound under zero.
  if (Empty()) return {};
  _x = std::clamp(_x, 0, width - 1);
  _y = std::clamp(_y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(_y) * width + _x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Pixel PixelBuffer::Average(int _x, int _y, int _radius) const {
  int sum[4] = {0, 0, 0, 0}, n = 0;
  for (int y = _y - _radius; y <= _y + _radius; ++y)
    for (int x = _x - _radius; x <= _x + _radius; ++x) {
      // Beyond the border At repeats the edge pixel, so edge colours weigh more there.
      Pixel p = At(x, y);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
      ++n;
    }
  // Adding n / 2 rounds to nearest: a sum of 14 over 9 pixels gives 18 / 9 = 2, not 1. A negative
  // radius visits no pixels and yields zeros.
  auto avg = [n](int s) { return static_cast<uint8_t>((s + n / 2) / std::max(1, n)); };
  return {avg(sum[0]), avg(sum[1]), avg(sum[2]), avg(sum[3])};
}

bool PixelBuffer::SavePng(const std::string& _path) const {
  if (Empty()) {
    Log::Warning("RENDER", "no picture to save as {}", _path);
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(_path).parent_path();
  // With an error code this does not throw; if the folder is still missing, the PNG write below
  // fails and reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // PNG rows run top-down; blending leaves partial alpha in the framebuffer, so save it opaque.
  std::vector<uint8_t> rows(rgba.size());
  size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - y) * stride];
    uint8_t* dst = &rows[static_cast<size_t>(y) * stride];
    std::copy(src, src + stride, dst);
    for (size_t x = 3; x < stride; x += 4) dst[x] = 255;
  }
  if (!stbi_write_png(_path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
    Log::Warning("RENDER", "cannot write screenshot {}", _path);
    return false;
  }
  Log::Info("RENDER", "screenshot saved: {} ({}x{})", _path, width, height);
  return true;
}

}  // namespace eng
