#pragma once
// One finger on the screen, as the touch list reports it for the current frame.
#include <glm/vec2.hpp>

namespace eng {

// A touch is BEGAN in its first frame, then MOVED or STATIONARY each frame, then ENDED (or
// CANCELED, when the window lost focus) in its last frame; the frame after, it is gone.
enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
  int fingerId = 0;             // stable while the finger is down; the lowest free id at the press
  glm::vec2 position{0, 0};     // pixels, origin bottom-left (like eng::Screen)
  glm::vec2 deltaPosition{0, 0};  // pixels moved since the previous frame (0 in the BEGAN frame)
  TouchPhase phase = TouchPhase::BEGAN;
};

}  // namespace eng
