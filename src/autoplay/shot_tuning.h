#pragma once
// What the autoplayer needs to know about a shot to predict it: the ball's speed and its curve over
// the shot's time, the sizes that decide what the ball reaches, and the layers it bounces off.
#include <cstdint>

#include "ball/speed_curve.h"

namespace ball {
class MoveController;
}  // namespace ball
namespace level {
class LevelManager;
}  // namespace level

namespace autoplay {

struct ShotTuning {
  float speed = 16.0f;     // world units per second at a curve value of 1
  ball::SpeedCurve speedCurve;   // speed factor over the normalised shot time
  float levelTime = 3.0f;  // seconds of game time a shot lasts
  float ballRadius = 0.5f;
  float skittleRadius = 0.5f;
  float keyRadius = 0.5f;
  // The ball knocks a skittle down by touching it faster than this (units per second).
  float minBallSpeed = 2.0f;
  // Layers the ball is mirrored off; 0 means the "Wall" layer.
  uint32_t wallMask = 0;

  // The game's own values (ball_tuning.h, the arena metrics, the level flow's defaults).
  static ShotTuning Defaults();
  // The values of a live scene: the ball's speed and curve, the flow's shot time.
  static ShotTuning From(const ball::MoveController& _ball, const level::LevelManager& _flow);

  uint32_t WallMask() const;
  // World units the ball travels in a whole shot.
  float PathLength() const;
  // Speed of the ball once it has travelled `_distance` units (0 past the end of the shot).
  float SpeedAtDistance(float _distance) const;
  // The farthest distance along the path at which the ball still knocks a skittle down by
  // touching it: where its speed last exceeds minBallSpeed.
  float KnockReach() const;
};

}  // namespace autoplay
