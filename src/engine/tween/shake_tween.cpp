/*
 * Precomputes a random zigzag of offsets when the tween starts, then walks it in straight segments
 * as the eased progress goes from 0 to 1. Startup must run before Apply, because it fills the
 * start position and the offsets that Apply reads. The base class runs Startup once, so a looping
 * shake repeats the same path.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
glm::vec3 RandomDirection() {
  // Uniform on the sphere: uniform height and uniform angle around it.
  float z = Random::Range(-1.0f, 1.0f);
  float phi = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

ShakeTween::ShakeTween(Transform* _transform, float _duration, const ShakeSettings& _settings)
    : Tween(_duration), transform(_transform), settings(_settings) {
  SetTarget(_transform ? _transform->gameObject : nullptr);
}

void ShakeTween::Startup() {
  if (!transform) return;
  startPosition = transform->GetLocalPosition();
  // Vibrato 10 over 0.5 seconds gives 5 legs, so 6 points. Two is the minimum, as a single leg
  // would have no point away from the start.
  const int legs = std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * static_cast<float>(duration)));
  const float maxTurn = glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f));
  offsets.assign(static_cast<size_t>(legs) + 1, glm::vec3(0.0f));
  glm::vec3 dir = RandomDirection();
  for (int i = 1; i < legs; ++i) {
    if (i > 1) {
      // Back the other way, turned off that line by up to `randomness`.
      glm::vec3 back = -dir;
      glm::vec3 side = glm::cross(back, RandomDirection());
      // A random direction nearly parallel to `back` gives a cross product too short to normalize,
      // so a fixed axis well away from `back` steps in.
      if (glm::length(side) < 1e-4f) side = glm::cross(back, std::abs(back.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
      dir = glm::normalize(glm::angleAxis(Random::Range(0.0f, maxTurn), glm::normalize(side)) * back);
    }
    float fade = settings.fadeOut ? static_cast<float>(legs - i) / static_cast<float>(legs) : 1.0f;
    glm::vec3 offset = dir * settings.strength * fade;
    if (settings.snapping) offset = glm::round(offset);
    offsets[static_cast<size_t>(i)] = offset;
  }
}

void ShakeTween::Apply(float _eased, int /*_loop*/) {
  if (!transform || offsets.size() < 2) return;
  const float legs = static_cast<float>(offsets.size() - 1);
  const float s = std::clamp(_eased, 0.0f, 1.0f) * legs;
  // Progress 0.5 over 5 legs gives s = 2.5: leg 2, halfway. The cap keeps leg + 1 a valid index.
  const size_t leg = std::min(static_cast<size_t>(s), offsets.size() - 2);
  const float f = s - static_cast<float>(leg);
  if (_eased >= 1.0f) {
    transform->SetLocalPosition(startPosition);  // exactly where it began
    return;
  }
  transform->SetLocalPosition(startPosition + glm::mix(offsets[leg], offsets[leg + 1], f));
}

}  // namespace eng
