/*
 * Turns loose keys into a cubic Hermite curve. The constructor filters, sorts and merges the keys
 * and fixes one tangent per key; Evaluate then finds the two keys around a time and blends their
 * values and tangents.
 */
#include "ball/speed_curve.h"

#include <algorithm>
#include <cmath>

namespace ball {

SpeedCurve::SpeedCurve(std::initializer_list<SpeedKey> _keys) : SpeedCurve(std::vector<SpeedKey>(_keys)) {}

SpeedCurve::SpeedCurve(std::vector<SpeedKey> _keys) {
  std::erase_if(_keys, [](const SpeedKey& _k) { return !std::isfinite(_k.time) || !std::isfinite(_k.value); });
  if (_keys.empty()) return;  // the flat default stays
  std::stable_sort(_keys.begin(), _keys.end(), [](const SpeedKey& _a, const SpeedKey& _b) { return _a.time < _b.time; });
  keys.clear();
  for (const SpeedKey& k : _keys) {
    // The stable sort keeps equal times in the order given, so overwriting leaves the last one and
    // no interval has zero width to divide by.
    if (!keys.empty() && keys.back().time == k.time)
      keys.back() = k;
    else
      keys.push_back(k);
  }
  // Monotone cubic tangents (Fritsch-Carlson): smooth through every key, no bump between two
  // keys that a designer would read as the ball surging.
  const size_t n = keys.size();
  slopes.assign(n, 0.0f);
  if (n < 2) return;
  std::vector<float> secant(n - 1);
  for (size_t i = 0; i + 1 < n; ++i)
    secant[i] = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  slopes[0] = secant[0];
  slopes[n - 1] = secant[n - 2];
  for (size_t i = 1; i + 1 < n; ++i)
    slopes[i] = secant[i - 1] * secant[i] <= 0.0f ? 0.0f : 0.5f * (secant[i - 1] + secant[i]);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (secant[i] == 0.0f) {
      slopes[i] = slopes[i + 1] = 0.0f;
      continue;
    }
    // Values 1, 0.9, 0 at times 0, 0.5, 1 give secants -0.2 and -1.8 and a middle slope of -1. In
    // the first interval a = 1, b = 5, s = 26, so the slopes shrink to about -0.12 and -0.59.
    const float a = slopes[i] / secant[i], b = slopes[i + 1] / secant[i];
    const float s = a * a + b * b;
    if (s > 9.0f) {
      const float tau = 3.0f / std::sqrt(s);
      slopes[i] = tau * a * secant[i];
      slopes[i + 1] = tau * b * secant[i];
    }
  }
}

float SpeedCurve::Evaluate(float _t) const {
  // With a single key these two tests catch every time, so the default curve's empty slopes are
  // never indexed.
  if (!std::isfinite(_t) || _t <= keys.front().time) return keys.front().value;
  if (_t >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), _t, [](float _x, const SpeedKey& _k) { return _x < _k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const SpeedKey& a = keys[i];
  const SpeedKey& b = keys[i + 1];
  const float h = b.time - a.time;
  const float u = (_t - a.time) / h;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * h * slopes[i] + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * h * slopes[i + 1];
}

}  // namespace ball
