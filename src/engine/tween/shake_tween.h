#pragma once
// A position shake: the transform's local position jumps between random points around where it
// was at the start and ends exactly there.
//
// The path has max(2, vibrato x duration) legs of equal time. Each point lies `strength` away
// (per axis) in a direction drawn from eng::Random that turns back from the previous one by at most
// `randomness` degrees (0: straight back and forth, 180: anywhere); with fade-out the distance
// shrinks linearly to nothing by the end. Snapping rounds each offset to whole units.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace eng {

class Transform;

struct ShakeSettings {
  glm::vec3 strength{1.0f};
  int vibrato = 10;          // legs per second
  float randomness = 90.0f;  // degrees, 0 to 180
  bool snapping = false;
  bool fadeOut = true;
};

class ShakeTween final : public Tween {
 public:
  // `_transform` must belong to a live object; the tween targets that object and dies with it.
  ShakeTween(Transform* _transform, float _duration, const ShakeSettings& _settings);

 private:
  void Startup() override;
  void Apply(float _eased, int _loop) override;

  Transform* transform;  // valid while the target lives, which every step checks first
  ShakeSettings settings;
  glm::vec3 startPosition{0.0f};
  std::vector<glm::vec3> offsets;  // path points from the start; the first and last are zero
};

}  // namespace eng
