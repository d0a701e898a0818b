#pragma once
// Engine-internal: the OpenGL 3.3 core drawing of the scene (shaders, mesh upload, shadow map,
// lines, trails and particles). Needs a current context; the render system owns it.
#include <cstdint>
#include <memory>

#include "engine/render/pixel_buffer.h"

namespace eng {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the shaders did not build (logged); the render system then draws nothing.
  bool Ok() const;
  // Draws every active camera of the current world into framebuffer `_fbo` of `_width` x `_height`.
  void DrawScene(unsigned _fbo, int _width, int _height);
  // Offscreen target for captures: bind it, draw, read it back, free it.
  unsigned BeginOffscreen(int _width, int _height);
  void EndOffscreen(int _width, int _height, PixelBuffer& _out);
  // Resets the state overlays rely on (no depth test, blending on, full viewport).
  void PrepareOverlays(unsigned _fbo, int _width, int _height);
  void Finish();
  // Call after each present: waits until the previous frame is fully drawn, then marks this one.
  // A software rasteriser never blocks on swap, so without this the CPU queues frame after frame
  // of binned draw data (hundreds of MB); one frame in flight still overlaps the game's update.
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
