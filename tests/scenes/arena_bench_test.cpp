#include <gtest/gtest.h>

#include <string>

#include "scenes/arena_bench/arena_bench.h"

namespace {
using scenes::arena_bench::ArenaBenchResult;
using scenes::arena_bench::KnockPush;
using scenes::arena_bench::RunArenaBench;
using scenes::arena_bench::SkittleKind;

// Two shots are enough to see the scenario's work done; the full run is the benchmark's.
constexpr int SHOTS = 2;

struct Mode {
  SkittleKind skittles;
  KnockPush push;
};
class ArenaBenchRun : public testing::TestWithParam<Mode> {};

TEST_P(ArenaBenchRun, KnocksTheSameSkittlesEveryRunAndReportsEveryFrame) {
  const ArenaBenchResult a = RunArenaBench(GetParam().skittles, SHOTS, 10, GetParam().push);
  const ArenaBenchResult b = RunArenaBench(GetParam().skittles, SHOTS, 10, GetParam().push);
  ASSERT_EQ(a.knocked.size(), static_cast<size_t>(SHOTS));
  EXPECT_EQ(a.knocked, b.knocked) << "the same run knocks the same skittles";
  EXPECT_EQ(a.rayHits, b.rayHits);
  for (int k : a.knocked) {
    EXPECT_GE(k, 1) << "the ball runs straight into the apex of the triangle";
    EXPECT_LE(k, 10);
  }
  EXPECT_EQ(a.frameMicros.size(), static_cast<size_t>(SHOTS * 180));
  EXPECT_EQ(a.idleFrameMicros.size(), 10u);
  // Five reflected rays a frame in a closed arena: every one hits something.
  EXPECT_EQ(a.rayHits, static_cast<long long>(SHOTS * 180 * 5));
}

INSTANTIATE_TEST_SUITE_P(Skittles, ArenaBenchRun,
                         testing::Values(Mode{SkittleKind::PEER, KnockPush::SCENARIO}, Mode{SkittleKind::GAME, KnockPush::GAME},
                                         Mode{SkittleKind::GAME, KnockPush::SCENARIO}),
                         [](const auto& _info) {
                           if (_info.param.skittles == SkittleKind::PEER) return "Peer";
                           return _info.param.push == KnockPush::GAME ? "Game" : "GameWithTheScenariosPush";
                         });

// The scenario's push throws the game's knocked skittles along the ball's line, as it does the
// peer-style ones: in the second shot, 5 degrees off the apex, it knocks more of them down
// than their own knock-down does.
TEST(ArenaBenchRunPush, TheScenariosPushCarriesTheGamesSkittlesFurther) {
  const ArenaBenchResult own = RunArenaBench(SkittleKind::GAME, 2, 0, KnockPush::GAME);
  const ArenaBenchResult pushed = RunArenaBench(SkittleKind::GAME, 2, 0, KnockPush::SCENARIO);
  EXPECT_EQ(own.push, KnockPush::GAME);
  EXPECT_EQ(pushed.push, KnockPush::SCENARIO);
  EXPECT_GT(pushed.knocked[1], own.knocked[1]);
}

TEST(ArenaBenchJson, OneLineWithTheFieldsScriptsRead) {
  ArenaBenchResult r;
  r.frameMicros = {10.0, 20.0, 30.0, 40.0};
  r.knocked = {3, 4};
  r.physicsMicros = 40.0;  // 10 a frame
  r.rayMicros = 20.0;      // 5 a frame
  const std::string json = scenes::arena_bench::ToJson(r);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  for (const char* field : {"\"frames\":4", "\"mean_us\":25.0", "\"median_us\":25.0", "\"p95_us\":40.0",
                            "\"max_us\":40.0", "\"knocked\":[3,4]", "\"physics_us\":10.0", "\"rays_us\":5.0",
                            "\"game_us\":10.0", "\"skittles\":\"peer\"", "\"push\":\"scenario\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

TEST(ArenaBenchCommand, AnUnknownBenchmarkOrSkittleKindIsExitCodeTwo) {
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("stadium", "peer"), 2);
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("arena", "bowling"), 2);
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("arena", "game", "sideways"), 2);
  EXPECT_EQ(scenes::arena_bench::RunBenchCommand("arena", "peer", "game"), 2) << "peer-style skittles have no knock-down of their own";
}

}  // namespace
