// An app that cannot open its window does not pretend to run: an error line and exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

TEST(AppStartup, NoWindowIsAnErrorExitNotASilentRun) {
  TempDir dir;
  eng::AppOptions o;
  o.dataDir = dir.path.string();
  o.frames = 5;
  // A video driver that does not exist, so neither it nor the offscreen fallback opens a window.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  eng::LogCapture log;
  {
    eng::App app(o);
    EXPECT_EQ(app.StartupExitCode(), eng::EXIT_STARTUP_FAILED);
    EXPECT_EQ(app.Run(), eng::EXIT_STARTUP_FAILED);
    EXPECT_EQ(app.FramesRun(), 0);
  }
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(log.Contains("APP: no window could be opened at 540x960"));
}

}  // namespace
