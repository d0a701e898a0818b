#pragma once
// Static access to this frame's input (touch list, keys, mouse, gamepad), read from the current
// world's InputSystem. Without one (a bare world) there are no touches and nothing is pressed.
#include <glm/vec2.hpp>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace eng {

struct Input {
  // Touches this frame, oldest first: entry 0 is the first finger. The mouse's left button held
  // down counts as a finger.
  static int TouchCount();
  // `_index` in [0, TouchCount()).
  static Touch GetTouch(int _index);

  static bool GetKeyDown(Key _key);  // went down this frame
  static bool GetKey(Key _key);      // held
  static bool GetKeyUp(Key _key);    // went up this frame

  // 0 left (or a touch, on a touchscreen), 1 right, 2 middle.
  static bool GetMouseButtonDown(int _button);
  static bool GetMouseButton(int _button);
  static bool GetMouseButtonUp(int _button);
  static glm::vec2 MousePosition();  // pixels, origin bottom-left

  static bool GamepadConnected();
  // Rumbles the connected gamepads; `_strength` 0..1, `_milliseconds` of rumble. False when
  // there is no gamepad (nothing happens then).
  static bool RumbleGamepad(float _strength, int _milliseconds);
};

}  // namespace eng
