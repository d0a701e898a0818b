#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// change applied. Back and elastic curves overshoot below 0 and above 1 on purpose.
#include <functional>

namespace eng {

enum class Ease {
  LINEAR,
  IN_SINE, OUT_SINE, IN_OUT_SINE,
  IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
  IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
  IN_QUART, OUT_QUART, IN_OUT_QUART,
  IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
  IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
  IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
  IN_BACK, OUT_BACK, IN_OUT_BACK,
  IN_ELASTIC, OUT_ELASTIC, IN_OUT_ELASTIC,
  IN_BOUNCE, OUT_BOUNCE, IN_OUT_BOUNCE,
};

// The ease a tween gets when none is set.
inline constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

// A custom curve: progress in [0, 1] to eased progress (1 should map to 1 for the tween to land
// on its end value; the last frame sets the end value exactly either way).
using EaseCurve = std::function<float(float)>;

// The eased value of progress `_t` (clamped to [0, 1]).
float Evaluate(Ease _ease, float _t);

}  // namespace eng
