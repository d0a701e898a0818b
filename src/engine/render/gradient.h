#pragma once
// A colour gradient over t in [0, 1]: colour keys and alpha keys, blended linearly between keys
// and held constant before the first and after the last. Lines, trails and particles use it.
#include <vector>

#include "engine/render/color.h"

namespace eng {

struct GradientColorKey {
  Color color;  // its alpha is ignored
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  // White and opaque throughout.
  Gradient() = default;
  // Keys may come in any order; they are sorted by time. Empty lists mean white / opaque.
  void SetKeys(std::vector<GradientColorKey> _colorKeys, std::vector<GradientAlphaKey> _alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

  // The colour at `_t` (clamped to [0, 1]).
  Color Evaluate(float _t) const;

  // One colour throughout, alpha from `_alphaStart` at 0 to `_alphaEnd` at 1.
  static Gradient Fade(const Color& _color, float _alphaStart, float _alphaEnd);

 private:
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace eng
