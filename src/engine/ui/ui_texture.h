#pragma once
// A CPU-side RGBA8 image the UI draws from (sprite atlas pages, glyph pages). The GL renderer
// uploads it again whenever `version` moves on; headless runs never upload anything.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct UITexture {
  // `_withPixels` false leaves `pixels` empty (an atlas page of a run that never draws).
  UITexture(int _width, int _height, bool _withPixels = true);

  int width;
  int height;
  std::vector<uint8_t> pixels;  // straight (not premultiplied) RGBA, row 0 at the top
  uint64_t version = 1;         // bumped by every change of `pixels`
  const uint64_t serial;        // unique for the program's lifetime, even when an address is reused
  bool mipmaps = false;         // sprites shrink on small windows; glyphs are drawn 1:1
  // A GL texture drawn by the renderer (a camera's render target): the UI draws it instead of
  // uploading `pixels`. 0: none.
  unsigned externalId = 0;

  uint8_t* Pixel(int _x, int _y) { return &pixels[(static_cast<size_t>(_y) * width + _x) * 4]; }
  // A 2x2 opaque white texture, for images without a sprite.
  static const UITexture* White();
};

}  // namespace eng
