#pragma once
// What the ball, its aim line and the touch input ask of the level flow that runs their shots: the
// touch input to follow, whether a shot flies or a shot is awaited, and how long a shot lasts. The
// level flow implements it, so the ball layer never needs to know the level flow itself; the
// scene hands the flow to each of them (their `flow`).
#include "engine/core/component.h"

namespace ball {

class PlayerInput;

class ShotFlow : public eng::Component {
 public:
  static constexpr float DEFAULT_LEVEL_TIME = 3.0f;  // seconds

  // The touch input whose aims launch the ball; nullptr when none is set.
  virtual PlayerInput* TouchInput() const = 0;
  // A shot is in flight (the ball knows; the flow passes it on).
  virtual bool IsMoveBall() const = 0;
  // A shot is awaited: aims are accepted.
  virtual bool IsWaitInput() const = 0;
  // Seconds of ball motion per shot.
  virtual float LevelTime() const = 0;
};

}  // namespace ball
