#pragma once
// The ball's speed factor over the normalised time of a shot (0 at the launch, 1 at its end): a
// few keys joined by smooth curves that never overshoot between two keys, so a curve that only
// falls never speeds the ball up again.
#include <initializer_list>
#include <vector>

namespace ball {

struct SpeedKey {
  float time = 0.0f;   // normalised shot time, usually 0..1
  float value = 1.0f;  // speed factor; 1 means MoveController::speed
};

class SpeedCurve {
 public:
  // A flat curve at 1: the ball keeps `speed` for the whole shot.
  SpeedCurve() = default;
  // Keys in any order; they are sorted by time. Keys sharing a time keep the last one. An empty
  // list gives the flat curve.
  SpeedCurve(std::initializer_list<SpeedKey> _keys);
  explicit SpeedCurve(std::vector<SpeedKey> _keys);

  // The factor at `_t`; before the first key and after the last the end values hold. A non-finite
  // `_t` reads the first key.
  float Evaluate(float _t) const;
  float operator()(float _t) const { return Evaluate(_t); }

  const std::vector<SpeedKey>& Keys() const { return keys; }

 private:
  std::vector<SpeedKey> keys{{0.0f, 1.0f}};
  std::vector<float> slopes;  // tangent at each key, chosen once so the curve stays monotone
};

}  // namespace ball
