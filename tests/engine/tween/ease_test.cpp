/*
 * Checks the easing curves behind eng::Evaluate in three ways that cover for each other. A table
 * pins single points of each curve, a loop over the enum checks both ends and the clamping, and a
 * mirror rule ties every out curve to its in curve across the range. The tests are pure calls
 * without a world or shared state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/tween/ease.h"

using eng::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // worked out by hand from the curve's definition
};

// Most in-out rows at 0.25 are half the in curve at 0.5, as with 0.25 / 2 = 0.125 for the
// quadratic. The back and elastic rows do not follow this and need their own values.
const std::vector<EaseCase> kSamples = {
    {Ease::LINEAR, 0.25f, 0.25f},
    {Ease::IN_SINE, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OUT_SINE, 0.5f, 0.70710678f},     // sin(pi/4)
    {Ease::IN_OUT_SINE, 0.25f, 0.14644661f},
    {Ease::IN_QUAD, 0.5f, 0.25f},
    {Ease::OUT_QUAD, 0.5f, 0.75f},
    {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
    {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
    {Ease::IN_CUBIC, 0.5f, 0.125f},
    {Ease::OUT_CUBIC, 0.5f, 0.875f},
    {Ease::IN_OUT_CUBIC, 0.25f, 0.0625f},
    {Ease::IN_QUART, 0.5f, 0.0625f},
    {Ease::OUT_QUART, 0.5f, 0.9375f},
    {Ease::IN_OUT_QUART, 0.25f, 0.03125f},
    {Ease::IN_QUINT, 0.5f, 0.03125f},
    {Ease::OUT_QUINT, 0.5f, 0.96875f},
    {Ease::IN_OUT_QUINT, 0.25f, 0.015625f},
    {Ease::IN_EXPO, 0.5f, 0.03125f},         // 2^-5
    {Ease::OUT_EXPO, 0.5f, 0.96875f},
    {Ease::IN_OUT_EXPO, 0.25f, 0.015625f},
    {Ease::IN_CIRC, 0.5f, 0.13397460f},      // 1 - sqrt(3)/2
    {Ease::OUT_CIRC, 0.5f, 0.86602540f},
    {Ease::IN_OUT_CIRC, 0.25f, 0.06698730f},
    {Ease::IN_BACK, 0.5f, -0.08769750f},     // dips below the start
    {Ease::OUT_BACK, 0.5f, 1.08769750f},     // overshoots the end
    {Ease::IN_OUT_BACK, 0.25f, -0.09968184f},
    {Ease::IN_ELASTIC, 0.5f, -0.015625f},    // -2^-5 sin(pi/6)
    {Ease::OUT_ELASTIC, 0.5f, 1.015625f},
    {Ease::IN_OUT_ELASTIC, 0.25f, 0.01196944f},
    {Ease::IN_BOUNCE, 0.5f, 0.234375f},
    {Ease::OUT_BOUNCE, 0.2f, 0.3025f},       // first arc
    {Ease::OUT_BOUNCE, 0.5f, 0.765625f},     // second arc
    {Ease::IN_OUT_BOUNCE, 0.25f, 0.1171875f},
};

const std::vector<std::pair<Ease, Ease>> kInOutPairs = {
    {Ease::IN_SINE, Ease::OUT_SINE},       {Ease::IN_QUAD, Ease::OUT_QUAD},   {Ease::IN_CUBIC, Ease::OUT_CUBIC},
    {Ease::IN_QUART, Ease::OUT_QUART},     {Ease::IN_QUINT, Ease::OUT_QUINT}, {Ease::IN_EXPO, Ease::OUT_EXPO},
    {Ease::IN_CIRC, Ease::OUT_CIRC},       {Ease::IN_BACK, Ease::OUT_BACK},   {Ease::IN_ELASTIC, Ease::OUT_ELASTIC},
    {Ease::IN_BOUNCE, Ease::OUT_BOUNCE},
};

}  // namespace

TEST(Ease, SampledValuesMatchTheCurves) {
  for (const EaseCase& c : kSamples)
    EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The loop relies on LINEAR being the first enumerator, IN_OUT_BOUNCE the last, and no gaps
// between them. The ends need care in the exponential curves: 2^(10t - 10) is about 0.001 at 0,
// far outside the tolerance.
TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutsideIt) {
  for (int e = static_cast<int>(Ease::LINEAR); e <= static_cast<int>(Ease::IN_OUT_BOUNCE); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(eng::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(eng::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << e;
    EXPECT_EQ(eng::Evaluate(ease, -0.5f), eng::Evaluate(ease, 0.0f)) << e;
    EXPECT_EQ(eng::Evaluate(ease, 1.5f), eng::Evaluate(ease, 1.0f)) << e;
  }
}

TEST(Ease, OutCurvesMirrorTheirInCurves) {
  // For example, OUT_QUAD at 0.3 must equal 1 - IN_QUAD(0.7) = 1 - 0.49 = 0.51.
  for (auto [in, out] : kInOutPairs)
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
      EXPECT_NEAR(eng::Evaluate(out, t), 1.0f - eng::Evaluate(in, 1.0f - t), 1e-5f)
          << "pair " << static_cast<int>(in) << " at " << t;
}
