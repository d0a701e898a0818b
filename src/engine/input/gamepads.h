#pragma once
// Engine-internal: the game controllers SDL reports, opened as they connect, for rumble.
#include <SDL.h>

#include <vector>

namespace eng {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller subsystem (once a window exists); false if it cannot.
  bool Start();
  // SDL_CONTROLLERDEVICEADDED / REMOVED.
  void Added(int _deviceIndex);
  void Removed(SDL_JoystickID _instanceId);

  bool Any() const { return !pads.empty(); }
  // Rumbles every pad; `_strength` 0..1. True when at least one pad took it.
  bool Rumble(float _strength, Uint32 _milliseconds);

 private:
  std::vector<SDL_GameController*> pads;
  bool started = false;
};

}  // namespace eng
