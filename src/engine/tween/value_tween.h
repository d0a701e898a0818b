#pragma once
// Tweens of one value read and written through a getter and a setter: numbers, vectors, colours
// (vec4), whole numbers (rounded), and rotations (quaternions, the shortest way).
// The getter is called once, when the tween starts; the setter on every step. Whatever they
// touch must live as long as the tween: give the tween that object as its target.
#include <cmath>
#include <concepts>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween.h"

namespace eng {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
                     std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

template <TweenValue T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter _getter, Setter _setter, T _endValue, float _duration)
      : Tween(_duration), getter(std::move(_getter)), setter(std::move(_setter)), endValue(_endValue) {}

 private:
  void Startup() override {
    if (getter) startValue = getter();
    if (relative) endValue = startValue + endValue;
  }
  void Apply(float _eased, int _loop) override {
    if (!setter) return;
    if (_eased == 1.0f && _loop == 0) {
      setter(endValue);  // exactly, not start + change x 1 with its rounding
      return;
    }
    const float k = _eased + static_cast<float>(_loop);
    if constexpr (std::is_same_v<T, int>) {
      const double v = startValue + static_cast<double>(endValue - startValue) * k;
      setter(static_cast<int>(std::lround(v)));
    } else {
      setter(startValue + (endValue - startValue) * k);
    }
  }
  void Release() override {
    Tween::Release();
    getter = nullptr;
    setter = nullptr;
  }

  Getter getter;
  Setter setter;
  T startValue{};
  T endValue;
};

// Turns from the rotation read at the start to `_end` along the shorter arc. Relative: `_end` is
// a turn applied on top of the start rotation (in the rotated frame).
class RotationTween final : public Tween {
 public:
  using Getter = std::function<glm::quat()>;
  using Setter = std::function<void(const glm::quat&)>;

  RotationTween(Getter _getter, Setter _setter, const glm::quat& _end, float _duration)
      : Tween(_duration), getter(std::move(_getter)), setter(std::move(_setter)), endValue(_end) {}

 private:
  void Startup() override;
  void Apply(float _eased, int _loop) override;
  void Release() override;

  Getter getter;
  Setter setter;
  glm::quat startValue{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat endValue;
  float loopAngle = 0.0f;  // incremental loops: each loop adds the whole turn again
  glm::vec3 loopAxis{0.0f, 1.0f, 0.0f};
};

}  // namespace eng
