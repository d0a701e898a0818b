#include "autoplay/shot_tuning.h"

#include <algorithm>

#include "ball/ball_tuning.h"
#include "ball/move_controller.h"
#include "engine/physics/layers.h"
#include "level/arena_metrics.h"
#include "level/level_manager.h"

namespace autoplay {
namespace {
// Steps of the integral of the speed curve: fine enough that the distance table is good to a few
// hundredths of a unit over a whole shot.
constexpr int TABLE_STEPS = 240;

// Distance travelled at the end of each step (index i: after i steps).
float DistanceAfter(const ShotTuning& _t, int _steps) {
  const float dt = _t.levelTime / TABLE_STEPS;
  float s = 0.0f;
  for (int i = 0; i < _steps; ++i) {
    // Trapezoids, as the ball's speed is set once per frame from the curve.
    const float a = _t.speedCurve(static_cast<float>(i) / TABLE_STEPS);
    const float b = _t.speedCurve(static_cast<float>(i + 1) / TABLE_STEPS);
    s += 0.5f * (a + b) * _t.speed * dt;
  }
  return s;
}
}  // namespace

ShotTuning ShotTuning::Defaults() {
  ShotTuning t;
  t.speed = ball::BALL_SPEED;
  t.speedCurve = ball::BallSpeedCurve();
  t.ballRadius = content::BALL_RADIUS;
  t.skittleRadius = content::SKITTLE_RADIUS;
  t.keyRadius = content::KEY_RADIUS;
  return t;
}

ShotTuning ShotTuning::From(const ball::MoveController& _ball, const level::LevelManager& _flow) {
  ShotTuning t = Defaults();
  t.speed = _ball.speed;
  t.speedCurve = _ball.speedCurve;
  t.levelTime = _flow.levelTime;
  return t;
}

uint32_t ShotTuning::WallMask() const { return wallMask != 0 ? wallMask : eng::Layers::GetMask("Wall"); }

float ShotTuning::PathLength() const {
  if (levelTime <= 0.0f || speed <= 0.0f) return 0.0f;
  return DistanceAfter(*this, TABLE_STEPS);
}

float ShotTuning::SpeedAtDistance(float _distance) const {
  if (levelTime <= 0.0f || speed <= 0.0f) return 0.0f;
  const float dt = levelTime / TABLE_STEPS;
  float s = 0.0f;
  for (int i = 0; i < TABLE_STEPS; ++i) {
    const float a = speedCurve(static_cast<float>(i) / TABLE_STEPS);
    const float b = speedCurve(static_cast<float>(i + 1) / TABLE_STEPS);
    const float step = 0.5f * (a + b) * speed * dt;
    if (s + step >= _distance) {
      const float f = step > 0.0f ? std::clamp((_distance - s) / step, 0.0f, 1.0f) : 0.0f;
      return (a + (b - a) * f) * speed;
    }
    s += step;
  }
  return 0.0f;
}

float ShotTuning::KnockReach() const {
  if (levelTime <= 0.0f || speed <= 0.0f) return 0.0f;
  const float dt = levelTime / TABLE_STEPS;
  float s = 0.0f, reach = 0.0f;
  for (int i = 0; i < TABLE_STEPS; ++i) {
    const float a = speedCurve(static_cast<float>(i) / TABLE_STEPS);
    const float b = speedCurve(static_cast<float>(i + 1) / TABLE_STEPS);
    s += 0.5f * (a + b) * speed * dt;
    if (b * speed > minBallSpeed) reach = s;
  }
  return reach;
}

}  // namespace autoplay
