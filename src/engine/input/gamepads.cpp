/*
 * Controllers are opened as SDL announces them, held in one list until SDL reports them gone, and
 * rumbled together. Start has to succeed first, since Added does nothing before it.
 */
#include "engine/input/gamepads.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

Gamepads::~Gamepads() {
  // After SDL_Quit the pads are already gone and their pointers dangle.
  if (!started || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Pads are closed while the subsystem still runs, as quitting it would invalidate them.
  for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("INPUT", "no gamepad support: {}", SDL_GetError());
    return false;
  }
  started = true;  // pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED
  return true;
}

void Gamepads::Added(int _deviceIndex) {
  if (!started) return;
  SDL_GameController* pad = SDL_GameControllerOpen(_deviceIndex);
  if (!pad) {
    Log::Warning("INPUT", "gamepad {} could not be opened: {}", _deviceIndex, SDL_GetError());
    return;
  }
  if (std::find(pads.begin(), pads.end(), pad) != pads.end()) {
    SDL_GameControllerClose(pad);  // SDL counts opens; keep one
    return;
  }
  pads.push_back(pad);
  Log::Info("INPUT", "gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

void Gamepads::Removed(SDL_JoystickID _instanceId) {
  for (size_t i = 0; i < pads.size(); ++i) {
    // Removal events carry an instance id, not the device index Added receives, so each open pad
    // is asked for its own.
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) == _instanceId) {
      SDL_GameControllerClose(pads[i]);
      pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
      Log::Info("INPUT", "gamepad disconnected");
      return;
    }
  }
}

bool Gamepads::Rumble(float _strength, Uint32 _milliseconds) {
  // Clamping first keeps the conversion within 16 bits: 0.5 gives 32767, and 2.0 counts as 1.0, or
  // 65535.
  const Uint16 level = static_cast<Uint16>(std::clamp(_strength, 0.0f, 1.0f) * 0xFFFF);
  bool any = false;
  // The loop goes on after a success, so every pad gets the request.
  for (SDL_GameController* p : pads)
    if (SDL_GameControllerRumble(p, level, level, _milliseconds) == 0) any = true;
  return any;
}

}  // namespace eng
