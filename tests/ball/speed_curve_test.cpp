/*
 * Samples speed curves, which map a shot's progress to a share of full speed, and checks their
 * values at and beyond the keys, their default and their steady fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ball/ball_tuning.h"
#include "ball/speed_curve.h"

namespace {

TEST(SpeedCurve, PassesThroughItsKeysAndHoldsTheEnds) {
  // The keys are given out of order on purpose; the curve has to order them by time itself.
  const ball::SpeedCurve c{{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.8f}};
  struct Sample {
    float t;
    float value;
  };
  // Outside the keys the nearest end holds, so -2 gives 1 and 3 gives 0; NaN reads as the start.
  for (Sample s : {Sample{0.0f, 1.0f}, Sample{0.5f, 0.8f}, Sample{1.0f, 0.0f}, Sample{-2.0f, 1.0f},
                   Sample{3.0f, 0.0f}, Sample{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(c(s.t), s.value, 1e-6f);
  }
}

TEST(SpeedCurve, WithoutKeysIsFlatAtOne) {
  for (const ball::SpeedCurve& c : {ball::SpeedCurve(), ball::SpeedCurve(std::vector<ball::SpeedKey>{})})
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(c(t), 1.0f);
}

TEST(SpeedCurve, AFallingCurveNeverRisesBetweenItsKeys) {
  // Sharp changes of slope are where a plain spline overshoots.
  for (const ball::SpeedCurve& c : {ball::BallSpeedCurve(), ball::SpeedCurve{{0, 1}, {0.1f, 0.95f}, {0.2f, 0.1f}, {1, 0}}}) {
    float last = c(0.0f);
    for (int i = 1; i <= 1000; ++i) {
      const float v = c(static_cast<float>(i) / 1000.0f);
      // The small tolerance allows for float rounding between neighbouring samples, not for a real
      // rise.
      ASSERT_LE(v, last + 1e-6f) << "t = " << i / 1000.0f;
      last = v;
    }
  }
}

TEST(SpeedCurve, TheTunedCurveStartsAtFullSpeedAndStopsAtTheEnd) {
  const ball::SpeedCurve c = ball::BallSpeedCurve();
  EXPECT_EQ(c(0.0f), 1.0f);
  EXPECT_EQ(c(1.0f), 0.0f);
  EXPECT_GT(c(0.99f), 0.0f) << "still moving in the last frames, so the direction is kept";
}

}  // namespace
