/*
 * Checks ShotsLeftView::ForFlow with a table: each row passes the attempts, the shots taken and
 * two phase flags, and one parameterized test compares the count and the cue that come back.
 */
#include "economy/shots_left_view.h"

#include <gtest/gtest.h>

namespace {
using economy::ShotsLeftView;

struct FlowCase {
  const char* label;
  int attempts, taken;
  bool underWay, waiting;
  // Attempts minus shots taken, less one more while a shot is under way, and never below zero: 2 -
  // 1 - 1 gives 0, and so does 2 - 3.
  int left;
  // Needs a shot already taken: a single-attempt arena also has one left while waiting, yet gets
  // no cue.
  bool cue;
};

class ShotsLeft : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ShotsLeft, CountsAShotFromItsReleaseAndCuesOnlyTheLastAfterAMiss) {
  const FlowCase& c = GetParam();
  ShotsLeftView::Shown s = ShotsLeftView::ForFlow(c.attempts, c.taken, c.underWay, c.waiting);
  EXPECT_EQ(s.left, c.left);
  EXPECT_EQ(s.lastShotCue, c.cue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotsLeft,
    ::testing::Values(FlowCase{"fresh_arena", 2, 0, false, true, 2, false},
                      FlowCase{"first_shot_rolling", 2, 0, true, false, 1, false},
                      FlowCase{"first_verdict_pending", 2, 0, true, false, 1, false},
                      FlowCase{"after_a_miss", 2, 1, false, true, 1, true},
                      FlowCase{"last_shot_rolling", 2, 1, true, false, 0, false},
                      FlowCase{"lost", 2, 2, false, false, 0, false},
                      FlowCase{"second_chance", 2, 1, false, true, 1, true},
                      FlowCase{"single_attempt_arena", 1, 0, false, true, 1, false},
                      FlowCase{"three_attempts_one_gone", 3, 1, false, true, 2, false},
                      FlowCase{"more_taken_than_allowed", 2, 3, false, false, 0, false}),
    [](const auto& _info) { return std::string(_info.param.label); });

}  // namespace
