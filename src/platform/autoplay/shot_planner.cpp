#include "platform/autoplay/shot_planner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"

namespace autoplay {
namespace {
// Directions tried all round: half a degree apart.
constexpr int DIRECTIONS = 720;
// The cast sphere is a little smaller than the ball: starting flush against the wall it just left
// (or the floor it rolls on) must not count as a hit.
constexpr float CAST_SHRINK = 0.9f;
// A skittle is reached when the ball's centre passes this close to the skittle's axis, as a share
// of the two radii: the idle collider is a box, so corners stick out a little further.
constexpr float REACH_SHARE = 0.95f;
// A key counts as much as a skittle; clearing the arena counts one more.
constexpr float KEY_WEIGHT = 1.0f;
constexpr float CLEAR_BONUS = 1.0f;
// Small pulls toward hitting squarely and early, and toward near misses that may still topple.
constexpr float CENTRE_WEIGHT = 0.1f;
constexpr float NEAR_MISS_WEIGHT = 0.15f;
constexpr float NEAR_MISS_MARGIN = 0.6f;

glm::vec2 Flat(glm::vec3 _v) { return glm::vec2(_v.x, _v.z); }

// Closest approach of point `_p` to segment ab in the floor plane: distance and segment fraction.
float DistanceToSegment(glm::vec2 _p, glm::vec2 _a, glm::vec2 _b, float& _fraction) {
  const glm::vec2 ab = _b - _a;
  const float len2 = glm::dot(ab, ab);
  _fraction = len2 > 0.0f ? std::clamp(glm::dot(_p - _a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(_p, _a + ab * _fraction);
}

// Nearest approach of `_p` to the path up to `_maxDistance` along it; returns the distance from
// the path and sets `_along` to where on the path it is.
float ClosestApproach(const PredictedPath& _path, glm::vec2 _p, float _maxDistance, float& _along) {
  float best = INFINITY, walked = 0.0f;
  _along = 0.0f;
  for (size_t i = 0; i + 1 < _path.points.size() && walked < _maxDistance; ++i) {
    const glm::vec2 a = Flat(_path.points[i]), b = Flat(_path.points[i + 1]);
    const float seg = glm::distance(a, b);
    glm::vec2 end = b;
    if (walked + seg > _maxDistance && seg > 0.0f) end = a + (b - a) * ((_maxDistance - walked) / seg);
    float f = 0.0f;
    const float d = DistanceToSegment(_p, a, end, f);
    if (d < best) {
      best = d;
      _along = walked + f * glm::distance(a, end);
    }
    walked += seg;
  }
  return best;
}

float AngleOf(glm::vec2 _d) { return std::atan2(_d.y, _d.x); }

// The path for a known total length (the integral of the curve is worked out once per search).
PredictedPath Predict(glm::vec3 _origin, glm::vec2 _direction, const ShotTuning& _tuning, float _length,
                      uint32_t _mask, int _maxBounces);
ShotScore Score(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning, float _knockReach);
}  // namespace

PredictedPath PredictPath(glm::vec3 _origin, glm::vec2 _direction, const ShotTuning& _tuning, int _maxBounces) {
  return Predict(_origin, _direction, _tuning, _tuning.PathLength(), _tuning.WallMask(), _maxBounces);
}

ShotScore ScorePath(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning) {
  return Score(_path, _targets, _tuning, _tuning.KnockReach());
}

namespace {
PredictedPath Predict(glm::vec3 _origin, glm::vec2 _direction, const ShotTuning& _tuning, float _length,
                      uint32_t _mask, int _maxBounces) {
  PredictedPath path;
  path.points.push_back(_origin);
  const float dl = glm::length(_direction);
  if (!(dl > 0.0f) || !std::isfinite(dl)) return path;
  glm::vec2 d = _direction / dl;
  float remaining = _length;
  const uint32_t mask = _mask;
  glm::vec3 origin = _origin;
  for (int bounce = 0; bounce <= _maxBounces && remaining > 0.0f; ++bounce) {
    eng::RaycastHit hit;
    const glm::vec3 dir(d.x, 0.0f, d.y);
    if (!eng::Physics::SphereCast(origin, _tuning.ballRadius * CAST_SHRINK, dir, remaining, mask, hit) ||
        bounce == _maxBounces) {
      origin += dir * remaining;
      path.points.push_back(origin);
      path.length += remaining;
      break;
    }
    // The ball is mirrored about the wall's normal in the floor plane, as MoveController does.
    const float travel = std::max(hit.distance, 0.0f);
    origin += dir * travel;
    path.points.push_back(origin);
    path.length += travel;
    remaining -= travel;
    glm::vec2 n(hit.normal.x, hit.normal.z);
    const float nl = glm::length(n);
    if (nl <= 1e-5f) break;  // a floor or ceiling hit: nothing sensible to fold about
    n /= nl;
    if (glm::dot(d, n) < 0.0f) d = glm::normalize(d - 2.0f * glm::dot(d, n) * n);
    // A wall met at distance 0 again and again would loop forever without moving.
    if (travel <= 1e-4f && bounce > 0 && glm::dot(d, n) <= 0.0f) break;
  }
  return path;
}

ShotScore Score(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning, float _knockReach) {
  ShotScore s;
  if (_path.points.size() >= 2) {
    const glm::vec2 d = Flat(_path.points[1] - _path.points[0]);
    if (glm::length(d) > 0.0f) s.direction = glm::normalize(d);
  }
  const float knockReach = std::min(_knockReach, _path.length);
  const float reach = (_tuning.ballRadius + _tuning.skittleRadius) * REACH_SHARE;
  for (const glm::vec3& k : _targets.skittles) {
    float along = 0.0f;
    const float d = ClosestApproach(_path, Flat(k), knockReach, along);
    if (d < reach) {
      ++s.skittlesHit;
      s.score += 1.0f + CENTRE_WEIGHT * (1.0f - d / reach) + CENTRE_WEIGHT * (1.0f - along / std::max(knockReach, 1e-3f));
    } else if (d < reach + NEAR_MISS_MARGIN) {
      s.score += NEAR_MISS_WEIGHT * (1.0f - (d - reach) / NEAR_MISS_MARGIN);
    }
  }
  if (!_targets.skittles.empty() && s.skittlesHit == static_cast<int>(_targets.skittles.size())) s.score += CLEAR_BONUS;
  if (_targets.key) {
    float along = 0.0f;
    // A key is a trigger: any touch takes it, however slow the ball.
    if (ClosestApproach(_path, Flat(*_targets.key), _path.length, along) < _tuning.ballRadius + _tuning.keyRadius) {
      s.keyHit = true;
      s.score += KEY_WEIGHT;
    }
  }
  return s;
}
}  // namespace

std::vector<ShotScore> RankShots(glm::vec3 _ballPosition, const ShotTargets& _targets, const ShotTuning& _tuning,
                                 int _count, float _spacingDegrees) {
  std::vector<ShotScore> raw(DIRECTIONS);
  const float length = _tuning.PathLength(), knockReach = _tuning.KnockReach();
  const uint32_t mask = _tuning.WallMask();
  for (int i = 0; i < DIRECTIONS; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / DIRECTIONS;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    raw[i] = Score(Predict(_ballPosition, dir, _tuning, length, mask, 24), _targets, _tuning, knockReach);
    raw[i].direction = dir;
  }
  std::vector<ShotScore> smoothed = raw;
  for (int i = 0; i < DIRECTIONS; ++i) {
    const ShotScore& l = raw[(i + DIRECTIONS - 1) % DIRECTIONS];
    const ShotScore& r = raw[(i + 1) % DIRECTIONS];
    smoothed[i].score = 0.5f * raw[i].score + 0.25f * (l.score + r.score);
  }
  std::vector<int> order(DIRECTIONS);
  for (int i = 0; i < DIRECTIONS; ++i) order[i] = i;
  // Ties keep the lower index, so the choice is the same on every run.
  std::stable_sort(order.begin(), order.end(), [&](int _a, int _b) { return smoothed[_a].score > smoothed[_b].score; });
  std::vector<ShotScore> out;
  const float spacing = _spacingDegrees * std::numbers::pi_v<float> / 180.0f;
  for (int i : order) {
    if (static_cast<int>(out.size()) >= _count) break;
    const float a = AngleOf(smoothed[i].direction);
    bool apart = true;
    for (const ShotScore& o : out) {
      float diff = std::fabs(std::remainder(a - AngleOf(o.direction), 2.0f * std::numbers::pi_v<float>));
      if (diff < spacing) apart = false;
    }
    if (apart) out.push_back(smoothed[i]);
  }
  return out;
}

}  // namespace autoplay
