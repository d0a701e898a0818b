// The seedable generator: ranges stay in bounds at the extremes, and a seed replays a run.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/random.h"

namespace {

// Seeding first makes the draws repeatable, so a failure shows up again on the next run.
TEST(Random, IntegerRangesStayInBounds) {
  struct {
    // The upper bound is excluded, so {0, 1} can only give 0. INT_MIN to INT_MAX spans 2^32 - 1
    // values, a width that does not fit in an int.
    int min, maxExclusive;
  } ranges[] = {{0, 1}, {0, 3}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 1, INT_MAX}};
  eng::Random::Seed(7);
  for (auto r : ranges)
    for (int i = 0; i < 2000; ++i) {
      int v = eng::Random::Range(r.min, r.maxExclusive);
      ASSERT_GE(v, r.min);
      ASSERT_LT(v, r.maxExclusive);
    }
  EXPECT_EQ(eng::Random::Range(4, 4), 4) << "an empty range gives its start";
  // A reversed range behaves like an empty one.
  EXPECT_EQ(eng::Random::Range(4, -2), 4);
}

TEST(Random, FloatsCoverTheClosedRange) {
  eng::Random::Seed(11);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float v = eng::Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float r = eng::Random::Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, ASeedReplaysTheSameDraws) {
  auto draws = [](uint64_t _seed) {
    eng::Random::Seed(_seed);
    std::vector<float> out;
    // Mixes both kinds of draw: odd i takes a float, even i an integer. Integers below 1000 are
    // exact as floats.
    for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? eng::Random::Value() : float(eng::Random::Range(0, 1000)));
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
}

}  // namespace
