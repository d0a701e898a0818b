#pragma once
// The game window and its OpenGL 3.3 core context, or an OpenGL ES 3.0 one as a phone gives (SDL2). Without a display it falls back to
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
  bool gles = false;    // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core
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
  // Covers the whole display and back. Where no window manager answers the fullscreen request
  // (a bare X server such as Xvfb), the window is undecorated and resized by hand, so the picture
  // and the pointer mapping follow at once either way.
  void SetFullscreen(bool _fullscreen);
  bool IsFullscreen() const { return fullscreen; }
  // The window's size in points as SDL reports it (what pointer coordinates are measured in).
  void GetWindowSize(int& _width, int& _height) const;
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
  bool ownFullscreen = false;  // the current fullscreen was made by hand, not by SDL
  int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;  // restored on leaving fullscreen
  std::string driver;
};

}  // namespace eng
