#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"

namespace eng {
namespace {
// Creates window and context with the current video driver; false (all undone) on failure.
bool TryOpen(const WindowSettings& _s, SDL_Window*& _window, SDL_GLContext& _context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Info("RENDER", "video driver unavailable: {}", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, _s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, _s.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // No multisampling: the render system smooths the edges of a window's picture in one pass after
  // drawing it, which costs a software rasteriser far less (captures draw supersampled).
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (_s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(_s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _s.width, _s.height, flags);
  if (!_window) {
    Log::Info("RENDER", "cannot create a window with driver '{}': {}", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?",
              SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    Log::Info("RENDER", "no {} context: {}", _s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& _s) {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ok = TryOpen(_s, window, context);
  if (!ok) {
    // No display (a server, CI): the offscreen driver renders through Mesa's EGL all the same.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ok = TryOpen(_s, window, context);
  }
  if (!ok) {
    Log::Warning("RENDER", "no window and no GL context could be created; drawing nothing");
    return nullptr;
  }
  GlProgram::SetFlavour(_s.gles ? GlFlavour::ES_30 : GlFlavour::DESKTOP_33);
  auto w = std::unique_ptr<Window>(new Window());
  w->window = window;
  w->context = context;
  w->fullscreen = _s.fullscreen;
  w->windowedW = _s.width;
  w->windowedH = _s.height;
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver = driver ? driver : "";
  // Vsync where the driver has it; the offscreen driver simply runs as fast as it can.
  if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info("RENDER", "window {}x{} on '{}', OpenGL {} ({})", _s.width, _s.height, w->driver, version ? version : "?",
            gpu ? gpu : "?");
  return w;
}

Window::~Window() {
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::GetDrawableSize(int& _width, int& _height) const { SDL_GL_GetDrawableSize(window, &_width, &_height); }

void Window::GetWindowSize(int& _width, int& _height) const { SDL_GetWindowSize(window, &_width, &_height); }

namespace {
// True when nothing manages the window's frame: an X server without a window manager reports no
// borders, and there a fullscreen request is never answered (the window keeps its size while SDL
// believes it covers the display).
bool NoWindowManager(SDL_Window* _window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return false;
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) == 0 && top == 0 && left == 0 &&
         bottom == 0 && right == 0;
}
}  // namespace

void Window::SetFullscreen(bool _fullscreen) {
  if (_fullscreen == fullscreen) return;
  if (_fullscreen) {
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    SDL_GetWindowSize(window, &windowedW, &windowedH);
    SDL_Rect display{0, 0, 0, 0};
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window));
    ownFullscreen = NoWindowManager(window) && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0;
    if (ownFullscreen) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
      Log::Info("RENDER", "fullscreen by hand ({}x{}): no window manager", display.w, display.h);
    } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning("RENDER", "cannot switch fullscreen on: {}", SDL_GetError());
      return;
    }
  } else if (ownFullscreen) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, windowedX, windowedY);
    ownFullscreen = false;
  } else {
    if (SDL_SetWindowFullscreen(window, 0) != 0) {
      Log::Warning("RENDER", "cannot switch fullscreen off: {}", SDL_GetError());
      return;
    }
    // SDL keeps the display's size as the window's until the system reports the change back; a
    // system that never does would leave the picture laid out for the whole display.
    if (windowedW > 0 && windowedH > 0) SDL_SetWindowSize(window, windowedW, windowedH);
  }
  fullscreen = _fullscreen;
}

void Window::SetTitle(const std::string& _title) { SDL_SetWindowTitle(window, _title.c_str()); }

void Window::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace eng
