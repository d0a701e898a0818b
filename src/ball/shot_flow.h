#pragma once
// What the ball asks of the level flow that runs its shots: the touch input it aims with, whether
// a shot flies or a shot is awaited, and how long a shot lasts. The level flow implements it, so
// the ball never needs to know the level flow itself.
//
// A ball built with no flow in the loaded scenes (a test bench, a tool) gets a bare one that only
// keeps the flags: no input, shots of DEFAULT_LEVEL_TIME, nobody waiting for their end.
#include "engine/core/component.h"

namespace ball {

class PlayerInput;

class ShotFlow : public eng::Component {
 public:
  static constexpr float DEFAULT_LEVEL_TIME = 3.0f;  // seconds

  // The touch input whose aims launch the ball; nullptr when none is set.
  virtual PlayerInput* TouchInput() const = 0;
  // A shot is in flight.
  virtual bool IsMoveBall() const = 0;
  virtual void SetIsMoveBall(bool _value) = 0;
  // A shot is awaited: aims are accepted.
  virtual bool IsWaitInput() const = 0;
  // Seconds of ball motion per shot.
  virtual float LevelTime() const = 0;

  // The flow in the loaded scenes, found on first use (and again once it is destroyed), or a
  // bare one created on an object named "(singleton) ShotFlow". Never cache it beyond a call.
  static ShotFlow* Current();
};

}  // namespace ball
