/*
 * Checks how arena files are read and judged, in two halves. The first feeds JSON objects to
 * LevelData::FromJson, which must accept one complete sample and refuse damaged copies of it with
 * an error naming the field, and then has Load meet a malformed and an absent file. The second
 * builds a small walled arena by hand, requires arena_check to pass it, and spoils one thing at a
 * time in copies. Last, the arenas found under the current resources root go through the same
 * check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "level/arena_check.h"
#include "level/arena_metrics.h"
#include "level/level_data.h"

namespace {
using nlohmann::json;

json Valid() {
  return json::parse(R"({
    "blocks": [{"id": 1, "position": {"x": 1, "y": 0, "z": 2}, "rotation": {"x": 0, "y": 45, "z": 0}}],
    "skittles": [{"position": {"x": 0, "y": 0, "z": 4}, "rotationAngle": 180}],
    "walls": [{"position": {"x": 0, "y": 0, "z": 7}, "rotation": {"x": 0, "y": 0, "z": 0}}],
    "blackHoles": [],
    "positionBall": {"x": 0, "y": 0.5, "z": -5},
    "positionKey": {"x": 2, "y": 0.6, "z": 0}
  })");
}

// Comparing the two ToJson results covers the fields that have no assertion of their own, provided
// ToJson writes them.
TEST(LevelData, ReadsEveryFieldOfAValidFile) {
  std::string error;
  auto d = level::LevelData::FromJson(Valid(), content::BLOCK_KIND_COUNT, error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->blocks.size(), 1u);
  EXPECT_EQ(d->blocks[0].id, 1);
  EXPECT_FLOAT_EQ(d->blocks[0].rotation.y, 45.0f);
  EXPECT_FLOAT_EQ(d->skittles[0].rotationAngle, 180.0f);
  EXPECT_FLOAT_EQ(d->positionBall.z, -5.0f);
  EXPECT_FLOAT_EQ(d->positionKey.x, 2.0f);
  // Writing and reading again gives the same arena.
  auto again = level::LevelData::FromJson(d->ToJson(), content::BLOCK_KIND_COUNT, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ToJson(), d->ToJson());
}

struct BadCase {
  const char* what;
  std::function<void(json&)> damage;
  const char* field;  // the error names this field
};

TEST(LevelData, RejectsDamagedFilesNamingTheField) {
  const std::vector<BadCase> cases = {
      {"not an object", [](json& j) { j = json::array(); }, "(file)"},
      {"missing list", [](json& j) { j.erase("skittles"); }, "skittles"},
      {"list of wrong type", [](json& j) { j["walls"] = 3; }, "walls"},
      {"unknown block id", [](json& j) { j["blocks"][0]["id"] = 99; }, "blocks[0].id"},
      {"negative block id", [](json& j) { j["blocks"][0]["id"] = -1; }, "blocks[0].id"},
      {"fractional block id", [](json& j) { j["blocks"][0]["id"] = 1.5; }, "blocks[0].id"},
      {"string coordinate", [](json& j) { j["positionBall"]["x"] = "0"; }, "positionBall.x"},
      {"missing axis", [](json& j) { j["skittles"][0]["position"].erase("z"); }, "skittles[0].position.z"},
      {"absurd coordinate", [](json& j) { j["blocks"][0]["position"]["x"] = 1e9; }, "blocks[0].position.x"},
      {"absurd angle", [](json& j) { j["skittles"][0]["rotationAngle"] = 1e30; }, "skittles[0].rotationAngle"},
      {"too many entries", [](json& j) {
         // A wall entry is borrowed as the filler, so 300 must lie above the limit on list length
         // for this case to be about the count.
         for (int i = 0; i < 300; ++i) j["blackHoles"].push_back(j["walls"][0]);
       }, "blackHoles"},
      {"missing key position", [](json& j) { j.erase("positionKey"); }, "positionKey"},
  };
  for (const auto& c : cases) {
    // Each case damages its own fresh copy, so no damage carries over into the next one.
    json j = Valid();
    c.damage(j);
    std::string error;
    EXPECT_FALSE(level::LevelData::FromJson(j, content::BLOCK_KIND_COUNT, error)) << c.what;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
  }
}

TEST(LevelData, NonFiniteNumbersFromTextAreRejected) {
  // JSON has no NaN; a parser may still hand one over from a float overflow.
  json j = Valid();
  // The value is put straight into the parsed object because JSON text has no way to write
  // infinity.
  j["positionKey"]["y"] = std::numeric_limits<double>::infinity();
  std::string error;
  EXPECT_FALSE(level::LevelData::FromJson(j, content::BLOCK_KIND_COUNT, error));
  EXPECT_NE(error.find("positionKey.y"), std::string::npos);
}

TEST(LevelData, LoadLogsTheFileOfAMissingOrBrokenArena) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "ricochet-level-data-test";
  fs::create_directories(root / "Resources" / "Levels");
  // Arena 0 exists but does not parse and arena 1 has no file; both must yield nothing and leave
  // their file name in the log.
  std::ofstream(root / "Resources" / "Levels" / "LevelData0.json") << "{ not json";
  std::string previous = eng::Resources::Root();
  eng::Resources::SetRoot(root.string());
  eng::LogCapture log;
  EXPECT_FALSE(level::LevelData::Load(0, content::BLOCK_KIND_COUNT));
  EXPECT_FALSE(level::LevelData::Load(1, content::BLOCK_KIND_COUNT));
  EXPECT_TRUE(log.Contains("LevelData0.json"));
  EXPECT_TRUE(log.Contains("LevelData1.json"));
  eng::Resources::SetRoot(previous);
  fs::remove_all(root);
}

TEST(ArenaCheck, FindsOverlapsAndPointsOutsideTheWalls) {
  // A closed 9 x 15 box built the way the designer builds walls.
  level::LevelData d;
  // Segments are 3 long with centres 3 apart, so three cover x from -4.5 to 4.5 and five cover z
  // from -7.5 to 7.5. The centres sit 0.25 beyond those edges, at 4.75 and 7.75.
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    d.walls.push_back({{x, 0, -7.75f}, {0, 0, 0}});
    d.walls.push_back({{x, 0, 7.75f}, {0, 0, 0}});
  }
  for (float z : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
    d.walls.push_back({{-4.75f, 0, z}, {0, 90, 0}});
    d.walls.push_back({{4.75f, 0, z}, {0, 90, 0}});
  }
  d.skittles.push_back({{0, 0, 4}, 0});
  d.positionBall = {0, 0.5f, -5};
  d.positionKey = {2, 0.6f, 0};
  // The unspoiled arena has to pass first, otherwise the failures expected below would prove
  // nothing.
  EXPECT_TRUE(level::arena_check::Check(d).empty());

  level::LevelData overlap = d;
  overlap.skittles.push_back({{0.5f, 0, 4}, 0});
  EXPECT_FALSE(level::arena_check::Check(overlap).empty());

  level::LevelData outside = d;
  outside.positionBall = {0, 0.5f, -12};
  auto problems = level::arena_check::Check(outside);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("positionBall"), std::string::npos);

  level::LevelData gap = d;
  // Walls were pushed in near and far pairs, so index 1 is the far segment at x = -3, z = 7.75.
  gap.walls.erase(gap.walls.begin() + 1);  // a hole in the far wall
  EXPECT_FALSE(level::arena_check::IsEnclosed(gap, 0, 0));

  level::LevelData cramped = d;
  cramped.blocks.push_back({0, {0, 0, -4.2f}, {0, 0, 0}});  // a cube right against the ball
  EXPECT_FALSE(level::arena_check::Check(cramped).empty());
}

TEST(ArenaCheck, EveryAuthoredArenaPasses) {
  // The loop ends at the first arena that does not load, so a broken file below index 45 shows up
  // as too few arenas, and files after a gap are not looked at.
  for (int i = 0;; ++i) {
    auto d = level::LevelData::Load(i, content::BLOCK_KIND_COUNT);
    if (!d) {
      EXPECT_GE(i, 45) << "fewer authored arenas than the game's 15 levels of 3";
      break;
    }
    auto problems = level::arena_check::Check(*d);
    // The message is only evaluated when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << "LevelData" << i << ": " << problems.front();
  }
}

}  // namespace
