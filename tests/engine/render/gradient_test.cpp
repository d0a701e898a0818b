/*
 * Evaluates gradients whose colour and alpha keys lie at different times, to show that the two are
 * blended separately and held at their end values outside the keys.
 */
#include <gtest/gtest.h>

#include "engine/render/gradient.h"

namespace {

struct GradientCase {
  float t;
  eng::Color expected;
};

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
  eng::Gradient g;
  // Keys out of order on purpose: they are sorted.
  g.SetKeys({{eng::Color(0, 0, 1), 1.0f}, {eng::Color(1, 0, 0), 0.0f}},
            {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.4f}});
  // At t = 0.7 the colour is 70 % of the way from red to blue, while alpha is halfway between its
  // keys at 0.4 and 1, so 0.5.
  const GradientCase cases[] = {
      {-1.0f, {1, 0, 0, 1}},  {0.0f, {1, 0, 0, 1}},         {0.2f, {0.8f, 0, 0.2f, 1}}, {0.4f, {0.6f, 0, 0.4f, 1}},
      {0.7f, {0.3f, 0, 0.7f, 0.5f}}, {1.0f, {0, 0, 1, 0}}, {2.0f, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    eng::Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << "t=" << c.t;
  }
}

TEST(Gradient, EmptyIsOpaqueWhiteAndAKeysAlphaIsIgnored) {
  EXPECT_EQ(eng::Gradient().Evaluate(0.3f), eng::Color::White());
  // The colour's own alpha of 0.1 plays no part: halfway from 0.8 to 0 gives 0.4.
  eng::Gradient fade = eng::Gradient::Fade(eng::Color(0.2f, 0.4f, 0.6f, 0.1f), 0.8f, 0.0f);
  eng::Color start = fade.Evaluate(0.0f), mid = fade.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(start.a, 0.8f);
  EXPECT_FLOAT_EQ(mid.a, 0.4f);
  EXPECT_FLOAT_EQ(mid.g, 0.4f);
}

}  // namespace
