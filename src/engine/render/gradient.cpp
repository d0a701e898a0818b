/*
 * Turns two independent key lists into one colour for a given t. SetKeys sorts both lists by time,
 * and Evaluate relies on that order because Sample finds the surrounding keys by binary search.
 * Colour and alpha are sampled apart, so their keys need not share times.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace eng {
namespace {
// Linear blend between the two keys around `_t`; `Get` reads a key's value.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& _keys, float _t, Value _fallback, Get _get) {
  if (_keys.empty()) return _fallback;
  if (_t <= _keys.front().time) return _get(_keys.front());
  if (_t >= _keys.back().time) return _get(_keys.back());
  // `hi` is the first key later than `_t`; the two returns above guarantee that it exists and has
  // a key before it. With values 1 at 0.2 and 0 at 0.6, t = 0.3 gives f = 0.25 and the result
  // 0.75.
  auto hi = std::upper_bound(_keys.begin(), _keys.end(), _t, [](float t, const Key& k) { return t < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float f = span > 0.0f ? (_t - lo->time) / span : 1.0f;
  return _get(*lo) + (_get(*hi) - _get(*lo)) * f;
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> _colorKeys, std::vector<GradientAlphaKey> _alphaKeys) {
  colorKeys = std::move(_colorKeys);
  alphaKeys = std::move(_alphaKeys);
  // Stable, so keys with equal times keep the order given and form a hard step between their
  // values.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float _t) const {
  _t = std::clamp(_t, 0.0f, 1.0f);
  glm::vec3 rgb = Sample(colorKeys, _t, glm::vec3(1.0f),
                         [](const GradientColorKey& k) { return glm::vec3(k.color.r, k.color.g, k.color.b); });
  float a = Sample(alphaKeys, _t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb.r, rgb.g, rgb.b, a);
}

Gradient Gradient::Fade(const Color& _color, float _alphaStart, float _alphaEnd) {
  Gradient g;
  g.SetKeys({{_color, 0.0f}, {_color, 1.0f}}, {{_alphaStart, 0.0f}, {_alphaEnd, 1.0f}});
  return g;
}

}  // namespace eng
