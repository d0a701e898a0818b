/*
 * Expands each gesture into touch events when it is asked for and plays them back one per Step, so
 * a gesture queued while another runs simply follows it. A drag of five points takes five steps:
 * one BEGAN, three MOVED, one ENDED.
 */
#include "autoplay/synthetic_finger.h"

#include <cassert>

#include "engine/input/input_system.h"

namespace autoplay {

void SyntheticFinger::Tap(glm::vec2 _position) {
  steps.push_back({eng::TouchPhase::BEGAN, _position});
  steps.push_back({eng::TouchPhase::ENDED, _position});
}

void SyntheticFinger::Drag(const std::deque<glm::vec2>& _positions) {
  assert(_positions.size() >= 2 && "a drag has a start and an end");
  steps.push_back({eng::TouchPhase::BEGAN, _positions.front()});
  for (size_t i = 1; i + 1 < _positions.size(); ++i) steps.push_back({eng::TouchPhase::MOVED, _positions[i]});
  steps.push_back({eng::TouchPhase::ENDED, _positions.back()});
}

void SyntheticFinger::Step(eng::InputSystem& _input) {
  if (steps.empty()) return;
  const Event e = steps.front();
  steps.pop_front();
  _input.InjectTouch(FINGER_ID, e.phase, e.position);
  down = e.phase == eng::TouchPhase::BEGAN || e.phase == eng::TouchPhase::MOVED;
  last = e.position;
}

void SyntheticFinger::Cancel(eng::InputSystem& _input) {
  steps.clear();
  // The lift goes out where the finger last was; without the `down` test an idle finger would send
  // an ENDED that has no BEGAN.
  if (down) _input.InjectTouch(FINGER_ID, eng::TouchPhase::ENDED, last);
  down = false;
}

}  // namespace autoplay
