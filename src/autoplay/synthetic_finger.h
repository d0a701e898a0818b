#pragma once
// One scripted finger for the autoplayer: taps and drags queued as one touch event per frame and
// injected into the input system, so the touch list, the UI's pointer routing and the touch
// joystick all see a real finger.
#include <deque>

#include <glm/vec2.hpp>

#include "engine/input/touch.h"

namespace eng {
class InputSystem;
}

namespace autoplay {

class SyntheticFinger {
 public:
  static constexpr int FINGER_ID = 0;

  // Down at `_position` (screen pixels, origin bottom-left) in one frame, up in the next.
  void Tap(glm::vec2 _position);
  // Down at the first point, through the rest one frame each, up at the last.
  // `_positions` holds at least two points.
  void Drag(const std::deque<glm::vec2>& _positions);
  bool Busy() const { return !steps.empty(); }
  bool Down() const { return down; }

  // Injects this frame's event (nothing when idle). Call once per frame.
  void Step(eng::InputSystem& _input);
  // Lifts a finger that is down and forgets the rest of the gesture.
  void Cancel(eng::InputSystem& _input);

 private:
  struct Event {
    eng::TouchPhase phase;
    glm::vec2 position;
  };
  std::deque<Event> steps;
  bool down = false;
  glm::vec2 last{0.0f};
};

}  // namespace autoplay
