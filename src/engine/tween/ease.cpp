/*
 * Maps progress to eased progress with one closed formula per curve. Evaluate clamps its input and
 * picks the formula; the power curves go through the Pow helpers and the bounces through
 * OutBounce. Nothing is stored between calls, so a result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;           // about 10% overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Sets the length of one swing: with the 10 * t used below it lasts 3 / 10 of the progress, and in
// the in-out form, with 20 * t, 4.5 / 20 = 0.225.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

// Four parabolas of equal steepness, each shifted to its own low point. Because n is d squared,
// neighbouring pieces meet at exactly 1, so changing one constant alone makes the curve jump. For
// 0.5 the second piece applies: 0.5 - 0.5455 = -0.0455, giving about 0.0156 + 0.75 = 0.766.
float OutBounce(float _t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (_t < 1.0f / d) return n * _t * _t;
  if (_t < 2.0f / d) {
    _t -= 1.5f / d;
    return n * _t * _t + 0.75f;
  }
  if (_t < 2.5f / d) {
    _t -= 2.25f / d;
    return n * _t * _t + 0.9375f;
  }
  _t -= 2.625f / d;
  return n * _t * _t + 0.984375f;
}

// In, out and in-out forms of t^n; multiplied out because pow is slow in every frame's tweens.
float Pow(float _t, int _n) {
  float r = _t;
  for (int i = 1; i < _n; ++i) r *= _t;
  return r;
}
float InPow(float _t, int _n) { return Pow(_t, _n); }
float OutPow(float _t, int _n) { return 1.0f - Pow(1.0f - _t, _n); }
float InOutPow(float _t, int _n) {
  return _t < 0.5f ? Pow(2.0f, _n - 1) * Pow(_t, _n) : 1.0f - Pow(-2.0f * _t + 2.0f, _n) / 2.0f;
}
}  // namespace

float Evaluate(Ease _ease, float _t) {
  // Keeps the square roots of the circular curves real and lets the exact tests for 0 and 1 catch
  // overshooting input.
  const float t = std::clamp(_t, 0.0f, 1.0f);
  switch (_ease) {
    case Ease::LINEAR: return t;
    case Ease::IN_SINE: return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OUT_SINE: return std::sin(t * PI / 2.0f);
    case Ease::IN_OUT_SINE: return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::IN_QUAD: return InPow(t, 2);
    case Ease::OUT_QUAD: return OutPow(t, 2);
    case Ease::IN_OUT_QUAD: return InOutPow(t, 2);
    case Ease::IN_CUBIC: return InPow(t, 3);
    case Ease::OUT_CUBIC: return OutPow(t, 3);
    case Ease::IN_OUT_CUBIC: return InOutPow(t, 3);
    case Ease::IN_QUART: return InPow(t, 4);
    case Ease::OUT_QUART: return OutPow(t, 4);
    case Ease::IN_OUT_QUART: return InOutPow(t, 4);
    case Ease::IN_QUINT: return InPow(t, 5);
    case Ease::OUT_QUINT: return OutPow(t, 5);
    case Ease::IN_OUT_QUINT: return InOutPow(t, 5);
    // The exponential curves are pinned at the ends: 2^-10 is not quite 0.
    case Ease::IN_EXPO: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OUT_EXPO: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::IN_OUT_EXPO:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::IN_CIRC: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OUT_CIRC: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::IN_OUT_CIRC:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // Dips before rising: at 0.5 it gives 0.338 - 0.425 = -0.088, and at 1 the coefficients leave
    // exactly the difference of 1.
    case Ease::IN_BACK: return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OUT_BACK: {
      float u = t - 1.0f;
      return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    case Ease::IN_OUT_BACK: {
      float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) / 2.0f;
      u -= 2.0f;
      return (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f) / 2.0f;
    }
    // Unpinned, the wave would start at about -0.0005 instead of 0.
    case Ease::IN_ELASTIC:
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC);
    case Ease::OUT_ELASTIC:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f;
    case Ease::IN_OUT_ELASTIC:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT) / 2.0f + 1.0f;
    case Ease::IN_BOUNCE: return 1.0f - OutBounce(1.0f - t);
    case Ease::OUT_BOUNCE: return OutBounce(t);
    case Ease::IN_OUT_BOUNCE:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace eng
