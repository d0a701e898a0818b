#pragma once
// The frame system that draws the scene (order 1000, after everything else of the frame): every
// active camera in depth order, then the overlays (UI, labels, test adverts), then presents.
// Null mode (headless, or when no window can be opened): nothing is drawn, yet every render
// component still works, since lines, trails and particles keep their state in game time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_stats.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"

namespace eng {

class RenderOverlay;
class GlRenderer;

class RenderSystem : public FrameSystem {
 public:
  static constexpr int ORDER = 1000;

  // The null renderer.
  RenderSystem();
  // Opens a window and draws into it; falls back to null mode (with a warning) without one.
  explicit RenderSystem(const WindowSettings& _settings);
  ~RenderSystem() override;

  bool IsNull() const { return !gl; }
  Window* GetWindow() const { return window.get(); }

  void BeginFrame() override;
  void Render() override;

  // Overlays draw after the scene in ascending order (equal orders: first added first).
  void AddOverlay(RenderOverlay* _overlay, int _order);
  void RemoveOverlay(RenderOverlay* _overlay);

  // Draws the current state once more into an offscreen picture `_scale` times the window's
  // pixel size (overlays included). False in null mode.
  bool Capture(int _scale, PixelBuffer& _out);
  // Capture, then PNG. False (logged) when nothing could be drawn or written.
  bool SaveScreenshot(const std::string& _path, int _scale = 1);
  // F12 (or a call): a screenshot into <screenshotFolder>/<timestamp>.png after this frame.
  // F11 toggles fullscreen.
  void RequestScreenshot() { screenshotRequested = true; }
  // The app sets <data dir>/screenshots; empty: the system's temporary folder.
  std::string screenshotFolder;
  void ToggleFullscreen();
  // Waits until the GPU has finished the frames sent (benchmarks).
  void Finish();
  long long FramesDrawn() const { return framesDrawn; }
  // What the last frame's 3D scene sent (nothing in null mode).
  DrawStats LastSceneStats() const;
  // False for frames that are simulated but not drawn (a fixed-step run fast-forwarding).
  bool drawFrames = true;

 private:
  void DrawAll(int _width, int _height);
  void SaveRequestedScreenshot();

  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> gl;
  std::vector<std::pair<int, RenderOverlay*>> overlays;
  bool screenshotRequested = false;
  int eventListener = 0;
  long long framesDrawn = 0;
};

}  // namespace eng
