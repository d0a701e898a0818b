#pragma once
// How the autoplayer chooses its aim: the whole predicted path of a shot (the aim line's mirror
// folds, carried on for the full length the ball travels in a shot), scored by the standing
// skittles it passes close enough to knock down while still fast, and a key it runs through.
// Works on whatever arena the current world's physics holds.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "autoplay/floor_obstacles.h"
#include "autoplay/shot_tuning.h"

namespace autoplay {

// The ball's centre along a shot: the start, every bounce, and where it stops (world units).
struct PredictedPath {
  std::vector<glm::vec3> points;
  float length = 0.0f;  // of the whole polyline
};

// The path from `_origin` along the world direction (x, 0, y) of `_direction`, found by moving a
// sphere of the ball's size through the physics scene and mirroring it off the wall layers, for
// the distance the ball covers in a whole shot, with at most `_maxBounces` folds.
PredictedPath PredictPath(glm::vec3 _origin, glm::vec2 _direction, const ShotTuning& _tuning, int _maxBounces = 24);
// The same path swept through captured wall footprints instead of the physics scene.
PredictedPath PredictPath(const FloorObstacles& _obstacles, glm::vec3 _origin, glm::vec2 _direction,
                          const ShotTuning& _tuning, int _maxBounces = 24);

struct ShotTargets {
  std::vector<glm::vec3> skittles;  // standing ones, world positions
  std::optional<glm::vec3> key;     // an untaken key
};

struct ShotScore {
  glm::vec2 direction{0.0f, 1.0f};  // unit, in the aiming plane
  float score = 0.0f;               // higher is better
  int skittlesHit = 0;
  bool keyHit = false;
};

// How a path fares: the skittles it reaches while fast enough, whether it clears them all, the key.
ShotScore ScorePath(const PredictedPath& _path, const ShotTargets& _targets, const ShotTuning& _tuning);

// Directions all round the ball, best first, each at least `_spacingDegrees` from the ones before
// it; at most `_count`. Scores are smoothed over neighbouring directions, so a shot that only
// works on a knife's edge ranks below one that forgives a small error, and the leaders are
// checked again with physics casts.
std::vector<ShotScore> RankShots(glm::vec3 _ballPosition, const ShotTargets& _targets, const ShotTuning& _tuning,
                                 int _count, float _spacingDegrees = 4.0f);

}  // namespace autoplay
