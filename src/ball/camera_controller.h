#pragma once
// The camera rig's root: shakes its first child (the one holding the camera view) for a moment
// each time the ball strikes a skittle. The spawner slides the root between arenas; the shake
// stays on the child so the two never fight over one transform.
#include "engine/core/component.h"

namespace eng {
class Transform;
}

namespace ball {

class CameraController : public eng::Component {
 public:
  static constexpr float SHAKE_DURATION = 0.2f;   // seconds of game time
  static constexpr float SHAKE_STRENGTH = 0.3f;   // world units on every axis
  static constexpr int SHAKE_VIBRATO = 10;        // legs per second
  static constexpr float SHAKE_RANDOMNESS = 90.0f;  // degrees

  // Starts one shake of the first child's local position; overlapping shakes are fine, and each
  // end puts the child back at the rig's origin, unrotated.
  void Shake();

 private:
  bool warnedNoChild = false;
};

}  // namespace ball
