/*
 * Builds CPU-side images, numbering each from one running counter, and a shared white one made on
 * first use and kept until exit.
 */
#include "engine/ui/ui_texture.h"

namespace eng {

namespace {
uint64_t nextSerial = 1;
}

UITexture::UITexture(int _width, int _height, bool _withPixels)
    : width(_width),
      height(_height),
      pixels(_withPixels ? static_cast<size_t>(_width) * _height * 4 : 0, 0),
      serial(nextSerial++) {}

const UITexture* UITexture::White() {
  static const UITexture white = [] {
    UITexture t(2, 2);
    t.pixels.assign(t.pixels.size(), 255);
    return t;
  }();
  return &white;
}

}  // namespace eng
