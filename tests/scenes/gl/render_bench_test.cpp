#include <gtest/gtest.h>

#include "scenes/render_bench/render_bench.h"
#include "support/offscreen_render.h"

namespace {
using scenes::render_bench::RenderBenchResult;
using scenes::render_bench::RunRenderBench;

// A small window and few frames: the scene and its counts, not the timing, are under test.
TEST(RenderBench, DrawsTheWholeSceneEveryFrameAtTheAskedSize) {
  const RenderBenchResult a = RunRenderBench(270, 480, 3, 2);
  if (a.frameMicros.empty()) {
    if (test_support::GlRequired()) FAIL() << "no OpenGL here, and RICOCHET_REQUIRE_GL is set";
    GTEST_SKIP() << "no OpenGL on this machine";
  }
  EXPECT_EQ(a.frameMicros.size(), 3u);
  EXPECT_EQ(a.width, 270);
  EXPECT_EQ(a.height, 480);
  for (double us : a.frameMicros) EXPECT_GT(us, 0.0);
  // Ten skittles of six parts, sixteen walls, the ground, floor, props and ball: well over a
  // hundred draws, and the counts are one frame's, not a sum over the run.
  EXPECT_GT(a.stats.drawCalls, 100);
  EXPECT_GT(a.stats.triangles, 10000);
  const RenderBenchResult b = RunRenderBench(270, 480, 6, 2);
  EXPECT_EQ(b.stats.drawCalls, a.stats.drawCalls);
  EXPECT_EQ(b.stats.triangles, a.stats.triangles);
}

TEST(RenderBenchJson, OneLineWithTheFieldsScriptsRead) {
  RenderBenchResult r;
  r.frameMicros = {30.0, 10.0, 20.0, 40.0};
  r.stats = {155, 197865};
  r.width = 540;
  r.height = 960;
  EXPECT_EQ(scenes::render_bench::ToJson(r),
            "{\"bench\":\"render\",\"frames\":4,\"mean_us\":25.0,\"median_us\":25.0,\"p95_us\":40.0,"
            "\"triangles\":197865,\"draw_calls\":155,\"width\":540,\"height\":960}");
}

}  // namespace
