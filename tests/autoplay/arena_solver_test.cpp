// Every authored arena can be cleared: the autoplayer's search finds one shot, or two, that knock
// down every skittle when played with the real ball and skittles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "autoplay/arena_solver.h"
#include "engine/assets/resources.h"
#include "engine/physics/layers.h"
#include "level/arena_metrics.h"
#include "level/level_data.h"

namespace {

TEST(ArenaSolver, EveryAuthoredArenaCanBeCleared) {
  std::vector<level::LevelData> arenas;
  {
    // Resources need a root before the solver's app sets it; the arenas are read up front.
    eng::Resources::SetRoot(RICOCHET_SOURCE_ASSETS);
    if (const char* env = std::getenv("RICOCHET_ASSETS"); env && *env) eng::Resources::SetRoot(env);
    const int count = eng::Resources::CountInFolder("Levels");
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
      auto data = level::LevelData::Load(i, content::BLOCK_KIND_COUNT);
      ASSERT_TRUE(data) << level::LevelData::ResourceName(i);
      arenas.push_back(*data);
    }
  }
  autoplay::ArenaSolver solver;
  std::vector<std::string> failed;
  for (size_t i = 0; i < arenas.size(); ++i) {
    const autoplay::ArenaSolution s = solver.Solve(arenas[i]);
    std::string line = fmt::format("arena {}: {} skittles, {} after {} shot(s), {} simulated", i, s.skittles,
                                   s.standingAfter, s.shots.size(), s.shotsSimulated);
    if (!s.solved) failed.push_back(line);
  }
  EXPECT_TRUE(failed.empty()) << fmt::format("{} arenas cannot be cleared:\n{}", failed.size(), fmt::join(failed, "\n"));
  eng::Layers::ResetToDefaults();
}

}  // namespace
