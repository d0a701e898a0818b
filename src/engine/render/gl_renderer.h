#pragma once
// Engine-internal: the OpenGL 3.3 core drawing of the scene (shaders, mesh upload, shadow map,
// lines, trails and particles). Needs a current context; the render system owns it.
#include <cstdint>
#include <memory>

#include "engine/render/draw_stats.h"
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
  // DrawScene into a picture of its own, then into `_fbo` through the edge-smoothing pass
  // (shaders/smooth_fs.glsl); plain DrawScene when that picture cannot be had.
  void DrawSceneSmoothed(unsigned _fbo, int _width, int _height);
  // What the last DrawScene sent.
  const DrawStats& LastSceneStats() const;
  // Offscreen target for captures: bind it, draw, read it back, free it.
  unsigned BeginOffscreen(int _width, int _height);
  void EndOffscreen(int _width, int _height, PixelBuffer& _out);
  // Resets the state overlays rely on (no depth test, blending on, full viewport).
  void PrepareOverlays(unsigned _fbo, int _width, int _height);
  void Finish();
  // A software rasteriser never blocks on swap, so without these the CPU queues frame after frame
  // of binned draw data (hundreds of MB). EndFrame after each present marks the frame; BeginFrame,
  // before the next one draws, waits until it is fully drawn. The game's update still overlaps the
  // drawing of the last frame, yet only one frame's draw data is ever held.
  void BeginFrame();
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
