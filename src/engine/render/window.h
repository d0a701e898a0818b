#pragma once
// The game window and its OpenGL 3.3 core context (SDL2). Without a display it falls back to
// SDL's offscreen driver, where Mesa still gives a real context, so rendering works anywhere.
// Engine-internal: game code reaches the window through the render system.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title = "Ricochet";
  int width = 540;  // logical size; the drawable may be larger on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;  // tests and benchmarks: no window on screen
};

class Window {
 public:
  // Opens the window with its context made current, or returns nullptr after logging why.
  static std::unique_ptr<Window> Open(const WindowSettings& _settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the framebuffer in pixels.
  void GetDrawableSize(int& _width, int& _height) const;
  void SetFullscreen(bool _fullscreen);
  bool IsFullscreen() const { return fullscreen; }
  void SetTitle(const std::string& _title);
  void Swap();
  // The video driver in use ("x11", "wayland", "offscreen", ...).
  const std::string& Driver() const { return driver; }
  // SDL_Window*, for engine modules that talk to SDL themselves (input: the window id).
  void* NativeHandle() const { return window; }

 private:
  Window() = default;
  ::SDL_Window* window = nullptr;
  void* context = nullptr;
  bool fullscreen = false;
  std::string driver;
};

}  // namespace eng
