#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace eng {
namespace {
// Creates window and context with the current video driver; false (all undone) on failure.
bool TryOpen(const WindowSettings& _s, int _samples, SDL_Window*& _window, SDL_GLContext& _context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Info("RENDER", "video driver unavailable: {}", SDL_GetError());
    return false;
  }
  // Nobody sees an offscreen window (captures draw into their own supersampled target), so
  // multisampling it would only cost memory and rasteriser time.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") _samples = 0;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, _samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, _samples > 1 ? _samples : 0);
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
    Log::Info("RENDER", "no OpenGL 3.3 core context: {}", SDL_GetError());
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
  // Smooth edges where the driver offers multisampling, plain otherwise.
  auto tryBoth = [&] { return TryOpen(_s, 4, window, context) || TryOpen(_s, 0, window, context); };
  bool ok = tryBoth();
  if (!ok) {
    // No display (a server, CI): the offscreen driver renders through Mesa's EGL all the same.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ok = tryBoth();
  }
  if (!ok) {
    Log::Warning("RENDER", "no window and no GL context could be created; drawing nothing");
    return nullptr;
  }
  auto w = std::unique_ptr<Window>(new Window());
  w->window = window;
  w->context = context;
  w->fullscreen = _s.fullscreen;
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

void Window::SetFullscreen(bool _fullscreen) {
  if (SDL_SetWindowFullscreen(window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("RENDER", "cannot switch fullscreen {}: {}", _fullscreen ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen = _fullscreen;
}

void Window::SetTitle(const std::string& _title) { SDL_SetWindowTitle(window, _title.c_str()); }

void Window::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace eng
