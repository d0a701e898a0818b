/*
 * Draws one frame in two steps: BeginFrame handles the function keys and matches Screen to the
 * drawable, then Render draws the scene, puts the overlays on top and swaps. Capture repeats the
 * drawing into an offscreen target, borrowing the shared Screen values while it does so. The GL
 * renderer exists only while the window does, so code that has checked gl uses window without a
 * check.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <filesystem>

#include <fmt/chrono.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_event_hook.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_overlay.h"

namespace eng {

RenderSystem::RenderSystem() = default;

// If the renderer fails, the window stays open with gl null: BeginFrame still answers F11, while
// Render and Capture return at once.
RenderSystem::RenderSystem(const WindowSettings& _settings) {
  window = Window::Open(_settings);
  if (!window) return;
  gl = std::make_unique<GlRenderer>();
  if (!gl->Ok()) {
    Log::Warning("RENDER", "the renderer could not start; drawing nothing");
    gl.reset();
    return;
  }
  int w = 0, h = 0;
  window->GetDrawableSize(w, h);
  Screen::SetSize(w, h);
  // Resizes arrive with the input system's event stream; the screen follows the drawable.
  eventListener = AddSdlEventListener([this](const SDL_Event& _e) {
    if (_e.type != SDL_WINDOWEVENT || _e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    int dw = 0, dh = 0;
    window->GetDrawableSize(dw, dh);
    // A zero size is ignored, so Screen keeps its last usable size.
    if (dw > 0 && dh > 0) Screen::SetSize(dw, dh);
  });
}

RenderSystem::~RenderSystem() {
  // The listener captures this and reads window, so it goes first. The renderer goes before the
  // window, whose destructor deletes the GL context.
  if (eventListener) RemoveSdlEventListener(eventListener);
  gl.reset();
  window.reset();
}

void RenderSystem::BeginFrame() {
  if (!window) return;
  // The input system has read this frame's keys already (it runs first).
  if (Input::GetKeyDown(Key::F11)) ToggleFullscreen();
  if (Input::GetKeyDown(Key::F12)) RequestScreenshot();
  int w = 0, h = 0;
  window->GetDrawableSize(w, h);
  if (w > 0 && h > 0 && (w != Screen::width || h != Screen::height)) Screen::SetSize(w, h);
}

void RenderSystem::DrawAll(int _w, int _h) {
  unsigned fbo = 0;
  // An offscreen window is never seen (captures draw their own supersampled picture): only a
  // window on a screen pays for smooth edges.
  if (window->Driver() != "offscreen")
    gl->DrawSceneSmoothed(fbo, _w, _h);
  else
    gl->DrawScene(fbo, _w, _h);
  gl->PrepareOverlays(fbo, _w, _h);
  // Each entry of the copy is checked against the live list, so an overlay removed by an earlier
  // one is not called. One added during the loop waits for the next frame.
  auto list = overlays;  // an overlay may add or remove overlays while drawing
  for (auto& [order, overlay] : list)
    if (std::find(overlays.begin(), overlays.end(), std::make_pair(order, overlay)) != overlays.end())
      overlay->DrawOverlay(_w, _h);
}

void RenderSystem::Render() {
  if (!gl || !drawFrames) return;
  int w = 0, h = 0;
  window->GetDrawableSize(w, h);
  if (w <= 0 || h <= 0) return;  // minimised
  gl->BeginFrame();
  DrawAll(w, h);
  window->Swap();
  gl->EndFrame();
  ++framesDrawn;
  if (screenshotRequested) {
    // Cleared before saving, so a failed screenshot is not tried again every frame. While the
    // window is minimised the request stays pending, as Render returns earlier.
    screenshotRequested = false;
    SaveRequestedScreenshot();
  }
}

DrawStats RenderSystem::LastSceneStats() const { return gl ? gl->LastSceneStats() : DrawStats{}; }

void RenderSystem::AddOverlay(RenderOverlay* _overlay, int _order) {
  assert(_overlay);
  // Removing first turns a second add into a move, so an overlay is listed once. Adding order 10
  // to orders 0, 10, 20 inserts before the 20.
  RemoveOverlay(_overlay);
  auto it = std::upper_bound(overlays.begin(), overlays.end(), _order,
                             [](int o, const std::pair<int, RenderOverlay*>& e) { return o < e.first; });
  overlays.insert(it, {_order, _overlay});
}

void RenderSystem::RemoveOverlay(RenderOverlay* _overlay) {
  std::erase_if(overlays, [_overlay](const auto& e) { return e.second == _overlay; });
}

bool RenderSystem::Capture(int _scale, PixelBuffer& _out) {
  if (!gl) return false;
  int w = 0, h = 0;
  window->GetDrawableSize(w, h);
  if (w <= 0 || h <= 0) return false;
  // Offscreen targets stay within what every GL 3.3 driver allows.
  constexpr int MAX_SIDE = 8192;
  // A 540x960 drawable allows 8192 / 960 = 8. A side above 8192 divides to 0, which is raised to
  // 1.
  int most = std::max(1, MAX_SIDE / std::max(w, h));
  if (_scale > most) Log::Warning("RENDER", "screenshot size x{} is too large; using x{}", _scale, most);
  _scale = std::clamp(_scale, 1, most);
  w *= _scale;
  h *= _scale;
  // Drawn at twice the size and averaged down: smooth edges without multisampled targets.
  const int SUPER = std::max(w, h) * 2 <= MAX_SIDE ? 2 : 1;
  // At 540x960, scale 4 gives a height of 3840, which doubles to 7680 and fits. Scale 5 gives
  // 4800, whose double does not, so it is drawn with one sample per pixel.
  int bw = w * SUPER, bh = h * SUPER;
  unsigned fbo = gl->BeginOffscreen(bw, bh);
  if (!fbo) return false;
  int sw = Screen::width, sh = Screen::height;
  ScreenRect safe = Screen::safeArea;
  // The camera maths and the UI read eng::Screen: show them the capture's size while drawing.
  float f = static_cast<float>(bw) / static_cast<float>(std::max(1, sw));
  Screen::width = bw;
  Screen::height = bh;
  Screen::safeArea = {safe.x * f, safe.y * f, safe.width * f, safe.height * f};
  gl->DrawScene(fbo, bw, bh);
  gl->PrepareOverlays(fbo, bw, bh);
  for (auto& [order, overlay] : overlays) overlay->DrawOverlay(bw, bh);
  // Restored before the picture is checked, so a failed capture also leaves Screen as it was.
  Screen::width = sw;
  Screen::height = sh;
  Screen::safeArea = safe;
  PixelBuffer big;
  gl->EndOffscreen(bw, bh, big);
  if (big.Empty()) return false;
  _out.width = w;
  _out.height = h;
  _out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Each output pixel averages its own SUPER x SUPER block of the big picture, channel by channel.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < SUPER; ++dy)
          for (int dx = 0; dx < SUPER; ++dx)
            sum += big.rgba[((static_cast<size_t>(y) * SUPER + dy) * bw + static_cast<size_t>(x) * SUPER + dx) * 4 + c];
        // Adding half the divisor rounds to nearest: samples 10, 10, 11, 11 sum to 42, and (42 +
        // 2) / 4 gives 11 where plain division gives 10.
        _out.rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + SUPER * SUPER / 2) / (SUPER * SUPER));
      }
  return true;
}

bool RenderSystem::SaveScreenshot(const std::string& _path, int _scale) {
  PixelBuffer picture;
  if (!Capture(_scale, picture)) {
    Log::Warning("RENDER", "nothing rendered, so no screenshot for {}", _path);
    return false;
  }
  return picture.SavePng(_path);
}

void RenderSystem::SaveRequestedScreenshot() {
  std::string dir = screenshotFolder.empty() ? (std::filesystem::temp_directory_path() / "ricochet-screenshots").string()
                                            : screenshotFolder;
  auto now = std::chrono::system_clock::now();
  // The milliseconds keep apart the names of screenshots taken within the same second.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::string name = fmt::format("{:%Y%m%d-%H%M%S}-{:03d}.png", fmt::localtime(std::chrono::system_clock::to_time_t(now)),
                                 static_cast<int>(ms));
  SaveScreenshot((std::filesystem::path(dir) / name).string());
}

void RenderSystem::ToggleFullscreen() {
  if (window) window->SetFullscreen(!window->IsFullscreen());
}

void RenderSystem::Finish() {
  if (gl) gl->Finish();
}

// ---- the overlay registry -------------------------------------------------------------------

void AddRenderOverlay(RenderOverlay* _overlay, int _order) {
  if (!World::Exists()) return;
  if (auto* rs = World::Current().GetSystem<RenderSystem>()) rs->AddOverlay(_overlay, _order);
}

void RemoveRenderOverlay(RenderOverlay* _overlay) {
  // Without a world there is no list to leave, so an overlay that outlives it can still call this.
  if (!World::Exists()) return;
  if (auto* rs = World::Current().GetSystem<RenderSystem>()) rs->RemoveOverlay(_overlay);
}

}  // namespace eng
