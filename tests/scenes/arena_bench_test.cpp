/*
 * Checks the arena benchmark by what it counts, not by how fast it is. A short run is made twice
 * for each skittle kind and the two are compared, while the JSON output and the command's exit
 * codes are tested without running an arena.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/arena_bench/arena_bench.h"

namespace {
using scenes::arena_bench::ArenaBenchResult;
using scenes::arena_bench::RunArenaBench;
using scenes::arena_bench::SkittleKind;

// Two shots are enough to see the scenario's work done; the full run is the benchmark's.
constexpr int SHOTS = 2;

class ArenaBenchRun : public testing::TestWithParam<SkittleKind> {};

TEST_P(ArenaBenchRun, KnocksTheSameSkittlesEveryRunAndReportsEveryFrame) {
  // Only knocks and ray hits are compared between the runs, since timings differ from run to run.
  // The last argument is the number of idle frames, checked below.
  const ArenaBenchResult a = RunArenaBench(GetParam(), SHOTS, 10);
  const ArenaBenchResult b = RunArenaBench(GetParam(), SHOTS, 10);
  ASSERT_EQ(a.knocked.size(), static_cast<size_t>(SHOTS));
  EXPECT_EQ(a.knocked, b.knocked) << "the same run knocks the same skittles";
  EXPECT_EQ(a.rayHits, b.rayHits);
  for (int k : a.knocked) {
    EXPECT_GE(k, 1) << "the ball runs straight into the apex of the triangle";
    EXPECT_LE(k, 10);
  }
  // Each shot lasts 180 frames, so two shots give 360 frames and, at five rays each, 1800 hits.
  EXPECT_EQ(a.frameMicros.size(), static_cast<size_t>(SHOTS * 180));
  EXPECT_EQ(a.idleFrameMicros.size(), 10u);
  // Five reflected rays a frame in a closed arena: every one hits something.
  EXPECT_EQ(a.rayHits, static_cast<long long>(SHOTS * 180 * 5));
}

INSTANTIATE_TEST_SUITE_P(Skittles, ArenaBenchRun, testing::Values(SkittleKind::PEER, SkittleKind::GAME),
                         [](const auto& _info) { return _info.param == SkittleKind::PEER ? "Peer" : "Game"; });

TEST(ArenaBenchJson, OneLineWithTheFieldsScriptsRead) {
  ArenaBenchResult r;
  // The mean is 100/4 = 25, the median lies halfway between 20 and 30, and the 95th percentile of
  // four samples is the largest. Game time is what remains of the mean: 25 - 10 - 5 = 10.
  r.frameMicros = {10.0, 20.0, 30.0, 40.0};
  r.knocked = {3, 4};
  r.physicsMicros = 40.0;  // 10 a frame
  r.rayMicros = 20.0;      // 5 a frame
  const std::string json = scenes::arena_bench::ToJson(r);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  for (const char* field : {"\"frames\":4", "\"mean_us\":25.0", "\"median_us\":25.0", "\"p95_us\":40.0",
                            "\"max_us\":40.0", "\"knocked\":[3,4]", "\"physics_us\":10.0", "\"rays_us\":5.0",
                            "\"game_us\":10.0", "\"skittles\":\"peer\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

TEST(ArenaBenchCommand, AnUnknownBenchmarkOrSkittleKindIsExitCodeTwo) {
  // Each call has one wrong name and one valid one, so each check is exercised alone.
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("stadium", "peer"), 2);
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("arena", "bowling"), 2);
}

}  // namespace
