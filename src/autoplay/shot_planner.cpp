#include "autoplay/shot_planner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"

namespace autoplay {
namespace {
// Directions tried all round: half a degree apart.
constexpr int DIRECTIONS = 720;
constexpr int MAX_BOUNCES = 24;
// The best directions of the search that are checked again with physics casts.
constexpr int CHECKED_CANDIDATES = 8;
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

// The stretch of a path up to some distance along it, as the closest-approach search walks it.
struct Segment {
  glm::vec2 a, end;
  float walked;         // along the path to `a`
  float length;         // from `a` to `end`
  glm::vec2 lo, hi;     // bounds of the two ends
};
// A point further than this outside a segment's bounds is certainly further than the
// threshold from it, whatever the rounding of the exact distance.
constexpr float BOUNDS_SLACK = 1e-3f;

void Segments(const PredictedPath& _path, float _maxDistance, std::vector<Segment>& _out) {
  _out.clear();
  float walked = 0.0f;
  for (size_t i = 0; i + 1 < _path.points.size() && walked < _maxDistance; ++i) {
    const glm::vec2 a = Flat(_path.points[i]), b = Flat(_path.points[i + 1]);
    const float seg = glm::distance(a, b);
    glm::vec2 end = b;
    if (walked + seg > _maxDistance && seg > 0.0f) end = a + (b - a) * ((_maxDistance - walked) / seg);
    _out.push_back({a, end, walked, glm::distance(a, end), glm::min(a, end), glm::max(a, end)});
    walked += seg;
  }
}

// Nearest approach of `_p` to the segments, when it is nearer than `_threshold`: the distance
// from the path, with `_along` set to where on the path it is. Otherwise some distance not below
// `_threshold`: the segments plainly further away are not measured.
float ClosestApproach(const std::vector<Segment>& _segments, glm::vec2 _p, float _threshold, float& _along) {
  float best = INFINITY;
  _along = 0.0f;
  const float skipBeyond = _threshold + BOUNDS_SLACK;
  for (const Segment& s : _segments) {
    const glm::vec2 gap = glm::max(glm::max(s.lo - _p, _p - s.hi), glm::vec2(0.0f));
    if (gap.x > skipBeyond || gap.y > skipBeyond) continue;
    float f = 0.0f;
    const float d = DistanceToSegment(_p, s.a, s.end, f);
    if (d < best) {
      best = d;
      _along = s.walked + f * s.length;
    }
  }
  return best;
}

float AngleOf(glm::vec2 _d) { return std::atan2(_d.y, _d.x); }

// One fold of the path: how far the ball goes before it touches, and the wall's normal there.
struct Contact {
  float distance = 0.0f;
  glm::vec2 normal{0.0f};
};

// The path for a known total length (the integral of the curve is worked out once per search),
// with `_cast(origin, direction, maxDistance, contact)` finding each wall; written over `_path`,
// so a search of many directions keeps one buffer.
template <typename Cast>
void Predict(PredictedPath& _path, glm::vec3 _origin, glm::vec2 _direction, float _length, int _maxBounces,
             const Cast& _cast);
template <typename Cast>
PredictedPath Predict(glm::vec3 _origin, glm::vec2 _direction, float _length, int _maxBounces, const Cast& _cast) {
  PredictedPath path;
  Predict(path, _origin, _direction, _length, _maxBounces, _cast);
  return path;
}
ShotScore Score(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning, float _knockReach);

// The physics scene, through sphere casts: what the aim line's rays see, given the ball's size.
auto PhysicsCast(const ShotTuning& _tuning) {
  return [radius = _tuning.ballRadius * CAST_SHRINK, mask = _tuning.WallMask()](glm::vec3 _o, glm::vec2 _d, float _max,
                                                                                 Contact& _c) {
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(_o, radius, glm::vec3(_d.x, 0.0f, _d.y), _max, mask, hit)) return false;
    _c.distance = hit.distance;
    _c.normal = glm::vec2(hit.normal.x, hit.normal.z);
    return true;
  };
}

auto ObstacleCast(const FloorObstacles& _obstacles, const ShotTuning& _tuning) {
  return [&_obstacles, radius = _tuning.ballRadius * CAST_SHRINK](glm::vec3 _o, glm::vec2 _d, float _max, Contact& _c) {
    FloorObstacles::Hit hit;
    if (!_obstacles.Sweep(glm::vec2(_o.x, _o.z), _d, radius, _max, hit)) return false;
    _c.distance = hit.distance;
    _c.normal = hit.normal;
    return true;
  };
}
}  // namespace

PredictedPath PredictPath(glm::vec3 _origin, glm::vec2 _direction, const ShotTuning& _tuning, int _maxBounces) {
  return Predict(_origin, _direction, _tuning.PathLength(), _maxBounces, PhysicsCast(_tuning));
}

PredictedPath PredictPath(const FloorObstacles& _obstacles, glm::vec3 _origin, glm::vec2 _direction,
                          const ShotTuning& _tuning, int _maxBounces) {
  return Predict(_origin, _direction, _tuning.PathLength(), _maxBounces, ObstacleCast(_obstacles, _tuning));
}

ShotScore ScorePath(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning) {
  return Score(_path, _targets, _tuning, _tuning.KnockReach());
}

namespace {
template <typename Cast>
void Predict(PredictedPath& _path, glm::vec3 _origin, glm::vec2 _direction, float _length, int _maxBounces,
             const Cast& _cast) {
  PredictedPath& path = _path;
  path.points.clear();
  path.length = 0.0f;
  path.points.push_back(_origin);
  const float dl = glm::length(_direction);
  if (!(dl > 0.0f) || !std::isfinite(dl)) return;
  glm::vec2 d = _direction / dl;
  float remaining = _length;
  glm::vec3 origin = _origin;
  for (int bounce = 0; bounce <= _maxBounces && remaining > 0.0f; ++bounce) {
    Contact hit;
    const glm::vec3 dir(d.x, 0.0f, d.y);
    if (!_cast(origin, d, remaining, hit) || bounce == _maxBounces) {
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
    glm::vec2 n = hit.normal;
    const float nl = glm::length(n);
    if (nl <= 1e-5f) break;  // a floor or ceiling hit: nothing sensible to fold about
    n /= nl;
    if (glm::dot(d, n) < 0.0f) d = glm::normalize(d - 2.0f * glm::dot(d, n) * n);
    // A wall met at distance 0 again and again would loop forever without moving.
    if (travel <= 1e-4f && bounce > 0 && glm::dot(d, n) <= 0.0f) break;
  }
}

ShotScore Score(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning, float _knockReach) {
  ShotScore s;
  if (_path.points.size() >= 2) {
    const glm::vec2 d = Flat(_path.points[1] - _path.points[0]);
    if (glm::length(d) > 0.0f) s.direction = glm::normalize(d);
  }
  const float knockReach = std::min(_knockReach, _path.length);
  const float reach = (_tuning.ballRadius + _tuning.skittleRadius) * REACH_SHARE;
  thread_local std::vector<Segment> segments;  // room kept from path to path
  Segments(_path, knockReach, segments);
  for (const glm::vec3& k : _targets.skittles) {
    float along = 0.0f;
    const float d = ClosestApproach(segments, Flat(k), reach + NEAR_MISS_MARGIN, along);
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
    const float touch = _tuning.ballRadius + _tuning.keyRadius;
    Segments(_path, _path.length, segments);
    if (ClosestApproach(segments, Flat(*_targets.key), touch, along) < touch) {
      s.keyHit = true;
      s.score += KEY_WEIGHT;
    }
  }
  return s;
}
}  // namespace

std::vector<ShotScore> RankShots(glm::vec3 _ballPosition, const ShotTargets& _targets, const ShotTuning& _tuning,
                                 int _count, float _spacingDegrees) {
  // The whole circle is searched through the walls' footprints (a physics cast each would cost
  // more than the rest of the frame); the best few are then checked with the physics casts the
  // aim line uses, which have the last word.
  const FloorObstacles obstacles = FloorObstacles::Capture(_tuning.WallMask());
  const float length = _tuning.PathLength(), knockReach = _tuning.KnockReach();
  std::vector<ShotScore> raw(DIRECTIONS);
  PredictedPath path;
  for (int i = 0; i < DIRECTIONS; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / DIRECTIONS;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    Predict(path, _ballPosition, dir, length, MAX_BOUNCES, ObstacleCast(obstacles, _tuning));
    raw[i] = Score(path, _targets, _tuning, knockReach);
    raw[i].direction = dir;
  }
  std::vector<ShotScore> smoothed = raw;
  for (int i = 0; i < DIRECTIONS; ++i) {
    const ShotScore& l = raw[(i + DIRECTIONS - 1) % DIRECTIONS];
    const ShotScore& r = raw[(i + 1) % DIRECTIONS];
    smoothed[i].score = 0.5f * raw[i].score + 0.25f * (l.score + r.score);
  }
  const float spacing = _spacingDegrees * std::numbers::pi_v<float> / 180.0f;
  auto pickApart = [spacing](std::vector<ShotScore> _all, int _n) {
    // Ties keep the earlier direction, so the choice is the same on every run.
    std::stable_sort(_all.begin(), _all.end(), [](const ShotScore& _a, const ShotScore& _b) { return _a.score > _b.score; });
    std::vector<ShotScore> out;
    for (const ShotScore& s : _all) {
      if (static_cast<int>(out.size()) >= _n) break;
      bool apart = true;
      for (const ShotScore& o : out)
        if (std::fabs(std::remainder(AngleOf(s.direction) - AngleOf(o.direction), 2.0f * std::numbers::pi_v<float>)) < spacing)
          apart = false;
      if (apart) out.push_back(s);
    }
    return out;
  };
  std::vector<ShotScore> checked = pickApart(smoothed, std::max(_count * 2, CHECKED_CANDIDATES));
  for (ShotScore& c : checked) {
    Predict(path, _ballPosition, c.direction, length, MAX_BOUNCES, PhysicsCast(_tuning));
    const ShotScore cast = Score(path, _targets, _tuning, knockReach);
    c.score = 0.5f * (c.score + cast.score);
    c.skittlesHit = cast.skittlesHit;
    c.keyHit = cast.keyHit;
  }
  return pickApart(checked, _count);
}

}  // namespace autoplay
