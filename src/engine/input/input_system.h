#pragma once
// The frame's input: reads window events (touches, mouse, keys, focus, gamepads) at the start of
// each frame and keeps this frame's touch list and key states, which eng::Input reports.
//
// With a window (SDL's video subsystem up) it polls SDL; headless there is no SDL at all and
// tests and the autoplayer inject input instead. Injected input goes through the same path as
// window events: it is queued and applied at the start of the next frame, in order.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace eng {

class InputSystem final : public FrameSystem {
 public:
  // Runs before every other system so the whole frame sees the same input.
  static constexpr int ORDER = -100;

  InputSystem();
  ~InputSystem() override;

  void BeginFrame() override;

  // Injected input. Positions are pixels, origin bottom-left.
  // BEGAN presses finger `_fingerId` (used as the touch's fingerId when free); MOVED moves it;
  // ENDED / CANCELED lift it; STATIONARY does nothing.
  void InjectTouch(int _fingerId, TouchPhase _phase, glm::vec2 _position);
  // Mouse buttons: 0 left, 1 right, 2 middle. The left button held down is the first finger.
  void InjectMouseButton(int _button, bool _down, glm::vec2 _position);
  void InjectMouseMove(glm::vec2 _position);
  void InjectKey(Key _key, bool _down);
  // Losing focus or minimising pauses the application; both must be undone to resume.
  void InjectFocus(bool _focused);
  void InjectMinimized(bool _minimized);
  // A stand-in gamepad that only records rumbles.
  void InjectGamepad(bool _connected);
  void InjectQuit();

  // This frame's state.
  const std::vector<Touch>& Touches() const;
  bool KeyDown(Key _key) const;  // went down this frame
  bool KeyHeld(Key _key) const;
  bool KeyUp(Key _key) const;    // went up this frame
  bool MouseButtonDown(int _button) const;
  bool MouseButtonHeld(int _button) const;
  bool MouseButtonUp(int _button) const;
  glm::vec2 MousePosition() const;  // pixels, origin bottom-left
  bool Paused() const;              // focus lost or minimised
  // The window was closed or the system asked the game to quit; App::Run stops.
  bool QuitRequested() const;

  // Gamepads: real ones when a window exists, or the injected stand-in.
  bool GamepadConnected() const;
  // Rumbles every connected pad at `_strength` (0..1) for `_milliseconds`; false without a pad.
  bool Rumble(float _strength, int _milliseconds);
  struct RumbleRequest {
    float strength = 0;
    int milliseconds = 0;
  };
  // The last rumble sent to a pad (tests).
  std::optional<RumbleRequest> LastRumble() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;  // keeps SDL out of this header
};

}  // namespace eng
