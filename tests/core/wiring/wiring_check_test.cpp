// A missing reference in a scene: an error line in every build, and a stop in debug builds.
#include <gtest/gtest.h>

#include "core/wiring_check.h"
#include "engine/core/log.h"

namespace {

TEST(WiringCheck, ASetReferencePassesSilently) {
  eng::LogCapture log;
  EXPECT_TRUE(core::WiringCheck(true, "BALL", "the ball carries a rigid body"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(WiringCheck, AMissingReferenceLogsAnErrorAndStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The error line comes first, so a debug build's stop still names what is missing.
  EXPECT_DEBUG_DEATH(
      {
        eng::LogCapture log;
        const bool wired = core::WiringCheck(false, "BALL", "the ball carries a rigid body");
        EXPECT_FALSE(wired);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::ERROR);
        EXPECT_TRUE(log.Contains("BALL: the ball carries a rigid body"));
      },
      "BALL: the ball carries a rigid body");
}

}  // namespace
