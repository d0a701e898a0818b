#pragma once
// A picture a camera draws into instead of the screen; the interface shows it with a RawImage,
// so a 3D view (the chest) can sit between two layers of the UI. Shared by the camera that draws
// it and the images that show it (shared_ptr); the GL texture behind it belongs to the renderer.
#include <cstdint>

namespace eng {

class RenderTexture {
 public:
  // Size in pixels; 0 x 0 follows the picture being drawn (the window, or a screenshot's size),
  // so a full-screen view keeps the screen's pixel mapping for rays and touches.
  int width = 0;
  int height = 0;

  // The size to draw at into a `_targetWidth` x `_targetHeight` picture.
  int DrawWidth(int _targetWidth) const { return width > 0 ? width : _targetWidth; }
  int DrawHeight(int _targetHeight) const { return height > 0 ? height : _targetHeight; }

  // Set by the renderer after each draw: its GL texture (0 while nothing has been drawn, and
  // always headless) and the size drawn. Rows run bottom-up, as GL stores them.
  unsigned glTexture = 0;
  int drawnWidth = 0;
  int drawnHeight = 0;
  uint64_t framesDrawn = 0;
};

}  // namespace eng
