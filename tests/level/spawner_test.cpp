// The spawner: where arenas go, which asset is built, environments, skittle bookkeeping and the
// clearing of the old arena behind the camera.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "level/arena_metrics.h"
#include "level/level_data.h"
#include "level/skittle.h"
#include "level/spawner.h"
#include "level_fixture.h"

namespace {
using Lumo::Save::SaveManager;

// Builds spawners on generated arena files and reads back which one was used. WriteAssets must
// come before a spawn, since it points the resources root at the folder the arenas are loaded
// from; Make then supplies a spawner with bare prefabs.
class SpawnerTest : public LevelFixture {
 protected:
  // Asset i puts the ball at x = i x ASSET_STEP, so the arena built tells which asset it came from.
  static constexpr float ASSET_STEP = 0.25f;
  // One arena of `_skittles` inside a closed 18 x 15 box of wall segments, ball at x = `_ballX`.
  static level::LevelData Arena(float _ballX, int _skittles = 3) {
    // Six segments along x cover -9 to 9 and five along z cover -7.5 to 7.5. The width leaves room
    // for the shifted ball: asset 29 has it at x = 7.25, still inside the walls.
    level::LevelData d;
    d.positionBall = {_ballX, 0.5f, -5.0f};
    for (int k = 0; k < _skittles; ++k) d.skittles.push_back({{static_cast<float>(k), 0.0f, 4.0f}, 180.0f});
    // The start, step and end values are exact in binary floating point, so the <= comparison does
    // reach the last segment.
    for (float x = -7.5f; x <= 7.5f; x += 3.0f) {
      d.walls.push_back({{x, 0.0f, -7.75f}, {0.0f, 0.0f, 0.0f}});
      d.walls.push_back({{x, 0.0f, 7.75f}, {0.0f, 0.0f, 0.0f}});
    }
    for (float z = -6.0f; z <= 6.0f; z += 3.0f) {
      d.walls.push_back({{-9.25f, 0.0f, z}, {0.0f, 90.0f, 0.0f}});
      d.walls.push_back({{9.25f, 0.0f, z}, {0.0f, 90.0f, 0.0f}});
    }
    return d;
  }
  // `_count` assets in a resources folder of our own.
  void WriteAssets(int _count, int _skittles = 3) {
    root = dataDir / "assets";
    // The data directory outlives StartApp, so a test that writes 30 assets and then 2 would
    // otherwise still have the other 28 lying there.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources" / "Levels");
    for (int i = 0; i < _count; ++i) Write(i, Arena(static_cast<float>(i) * ASSET_STEP, _skittles).ToJson().dump());
    eng::Resources::SetRoot(root.string());
  }
  std::filesystem::path AssetPath(int _index) const {
    return root / "Resources" / "Levels" / ("LevelData" + std::to_string(_index) + ".json");
  }
  void Write(int _index, const std::string& _text) {
    std::ofstream(root / "Resources" / "Levels" / ("LevelData" + std::to_string(_index) + ".json")) << _text;
  }
  level::Spawner* Make(int _environments = 1) {
    eng::BuildScope scope;
    auto* s = eng::GameObject::Create("Spawner")->AddComponent<level::Spawner>();
    s->cam = eng::GameObject::Create("CameraRig");
    s->levelParentFirst = eng::GameObject::Create("LevelFirst");
    s->levelParentSecond = eng::GameObject::Create("LevelSecond");
    // One prefab for each block kind, so any id that passes validation has an entry to index.
    for (int i = 0; i < content::BLOCK_KIND_COUNT; ++i)
      s->blocksPrefabs.push_back([](eng::Transform* _p) { return eng::GameObject::Create("Block", _p); });
    for (int i = 0; i < _environments; ++i)
      s->environmentsPrefab.push_back([](eng::Transform* _p) { return eng::GameObject::Create("Environment", _p); });
    s->wallPrefab = [](eng::Transform* _p) { return eng::GameObject::Create("Wall", _p); };
    // Skittles are kinematic so that forces do not move them; a test marks one as fallen itself
    // through SetIsActivate.
    s->skittlePrefab = [](eng::Transform* _p) {
      auto* go = eng::GameObject::Create("Skittle", _p);
      go->AddComponent<eng::Rigidbody>()->isKinematic = true;
      go->AddComponent<level::Skittle>()->idleCollider = go->AddComponent<eng::BoxCollider>();
      return go;
    };
    return s;
  }
  // The asset the current arena was built from (see WriteAssets).
  static int BuiltAsset(const level::Spawner& _s) {
    // Subtracting the arena's position leaves the ball's x within the arena. With the arena at x =
    // 30 and the ball at 31.25, 1.25 / 0.25 gives asset 5. Rounding absorbs float error from the
    // addition. The result means nothing for an arena that did not come from Arena() with its own
    // index.
    return static_cast<int>(std::lround((_s.BallLastPosition().x - _s.LastLevelPosition().x) / ASSET_STEP));
  }
  static eng::Transform& Holder(level::Spawner& _s, bool _first) {
    return (_first ? _s.levelParentFirst : _s.levelParentSecond)->transform;
  }

  std::filesystem::path root;
};

TEST_F(SpawnerTest, AFreshInstallBuildsAtTheOriginAndWalksAlongTheOffset) {
  WriteAssets(3);
  level::Spawner* s = Make();
  s->SpawnLevel(0, false, true, nullptr, false);
  EXPECT_EQ(Holder(*s, true).GetPosition(), glm::vec3(0.0f));
  // The default of -1 tells a key that was never written from a recorded index 0. After the first
  // build both keys hold 0; the next build shifts the newer index into PreviousIndex0 and puts its
  // own into PreviousIndex1.
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex0", -1), 0);
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex1", -1), 0);
  s->SpawnLevel(1, false, true, nullptr, false);
  EXPECT_EQ(Holder(*s, false).GetPosition(), glm::vec3(30.0f, 0.0f, 0.0f));
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex0", -1), 0);
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex1", -1), 1);
  s->SpawnLevel(1, false, false, nullptr, false);  // a restart goes back to the left
  EXPECT_EQ(Holder(*s, true).GetPosition(), glm::vec3(0.0f));
  EXPECT_EQ(BuiltAsset(*s), 1);
}

TEST_F(SpawnerTest, PastTheAuthoredArenasARandomOneAvoidsTheLastTwo) {
  struct Case {
    int assets;
    bool avoids;  // with two assets or fewer a single draw stands
  };
  for (Case c : {Case{30, true}, Case{2, false}}) {
    SCOPED_TRACE(c.assets);
    StartApp();
    WriteAssets(c.assets);
    level::Spawner* s = Make();
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
      // SpawnLevel records its own choice in these keys, so they are set again before each build.
      // With 30 assets the last two are 28 and 29, which leaves 0 to 27 to draw from.
      SaveManager::SetKey("PreviousIndex0", c.assets - 2);
      SaveManager::SetKey("PreviousIndex1", c.assets - 1);
      s->SpawnLevel(c.assets, false, true, nullptr, false);  // level 10 of 3 sublevels asks for 30
      const int built = BuiltAsset(*s);
      seen.insert(built);
      ASSERT_GE(built, 0);
      ASSERT_LT(built, c.assets);
      if (c.avoids) {
        ASSERT_TRUE(built != c.assets - 2 && built != c.assets - 1) << built;
      }
      // What is recorded is the arena actually drawn, not the index asked for, which is past the
      // end here.
      EXPECT_EQ(SaveManager::GetKey("PreviousIndex1", -1), built);
      Step(1);
    }
    EXPECT_GT(seen.size(), 1u) << "every build draws again";
    // With two assets, excluding the last two would leave nothing, so both must turn up. If the
    // draws are even, the chance of 60 of them missing one is 2 in 2^60.
    if (!c.avoids) {
      EXPECT_EQ(seen, (std::set<int>{0, 1}));
    }
  }
}

TEST_F(SpawnerTest, AFixedAssetIsBuiltWhileTheFlowsIndicesAreRecorded) {
  WriteAssets(8);
  level::Spawner* s = Make();
  // The fixed index decides which asset is built, but the history keys still receive 2 and 3, the
  // indices passed in.
  s->indexSpawnedLevel = 5;
  s->SpawnLevel(2, false, true, nullptr, false);
  s->SpawnLevel(3, false, true, nullptr, false);
  EXPECT_EQ(BuiltAsset(*s), 5);
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex0", -1), 2);
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex1", -1), 3);
}

TEST_F(SpawnerTest, EnvironmentsChangeFromLevelToLevel) {
  WriteAssets(1);
  level::Spawner* one = Make(1);
  // With a single environment there is no other to change to, so the index has to stay 0 and the
  // call has to return.
  one->UpdateIndexEnvironments();
  EXPECT_EQ(one->IndexEnvironments(), 0);
  level::Spawner* two = Make(2);
  for (int i = 0; i < 10; ++i) {
    const int before = two->IndexEnvironments();
    two->UpdateIndexEnvironments();
    EXPECT_NE(two->IndexEnvironments(), before);
  }
}

TEST_F(SpawnerTest, RemovingFallenSkittlesKeepsTheOthersInOrder) {
  WriteAssets(1, 4);
  level::Spawner* s = Make();
  s->SpawnLevel(0, false, true, nullptr, false);
  Step(1);
  // This copy of the list keeps references to the removed skittles, so their destruction can be
  // observed after the spawner has dropped them.
  std::vector<eng::Ref<level::Skittle>> all = s->CurrentSkittles();
  ASSERT_EQ(all.size(), 4u);
  all[1]->SetIsActivate(true);
  all[3]->SetIsActivate(true);
  EXPECT_EQ(s->GetCountNoActivateSkittles(), 2);
  s->RemoveActiveteSkittles();
  ASSERT_EQ(s->CurrentSkittles().size(), 2u);
  EXPECT_EQ(s->CurrentSkittles()[0], all[0]);
  EXPECT_EQ(s->CurrentSkittles()[1], all[2]);
  // The starting count describes the arena as built and does not shrink with the removals.
  EXPECT_EQ(s->StartCountSkittlesOnLevel(), 4);
  // The removed objects are checked only after a step, by which time references to them compare
  // equal to null.
  Step(1);
  EXPECT_EQ(all[1], nullptr);
  EXPECT_EQ(all[3], nullptr);
}

TEST_F(SpawnerTest, TheOldArenaGoesOnlyWhenTheCameraArrives) {
  WriteAssets(2);
  level::Spawner* s = Make();
  s->SpawnLevel(0, false, true, nullptr, false);
  StepSeconds(1.1f);
  const size_t oldChildren = Holder(*s, true).ChildCount();
  ASSERT_GT(oldChildren, 0u);
  // Starting from false makes the final check prove that the callback ran as well as what it saw.
  // Inside it, each child still attached to the old holder must already be marked for destruction;
  // a holder with no children left passes too.
  bool oldGoneAtCallback = false;
  s->SpawnLevel(1, false, true, [&] {
    oldGoneAtCallback = true;
    for (eng::Transform* c : Holder(*s, true).Children()) oldGoneAtCallback &= c->gameObject->IsDestroying();
  }, false);
  // Half a second in, the camera is between 0 and 30 and the old arena must be untouched, as it
  // may still be in view. The further 0.6 seconds bring the total to 1.1, enough for the move to
  // finish.
  StepSeconds(0.5f);
  EXPECT_EQ(Holder(*s, true).ChildCount(), oldChildren);
  EXPECT_GT(s->cam->transform.GetPosition().x, 0.0f);
  EXPECT_LT(s->cam->transform.GetPosition().x, 30.0f);
  StepSeconds(0.6f);
  EXPECT_TRUE(oldGoneAtCallback);
  EXPECT_EQ(Holder(*s, true).ChildCount(), 0u);
  EXPECT_FLOAT_EQ(s->cam->transform.GetPosition().x, 30.0f);
}

TEST_F(SpawnerTest, ABuildDuringTheCameraMoveKeepsTheNewArena) {
  WriteAssets(3);
  level::Spawner* s = Make();
  s->SpawnLevel(0, false, true, nullptr, false);
  StepSeconds(1.1f);
  int firstCalls = 0, secondCalls = 0;
  s->SpawnLevel(1, false, true, [&] { ++firstCalls; }, false);  // into the second holder
  StepSeconds(0.5f);
  // This build reuses the first holder, which the interrupted move was due to clear on arrival. If
  // that move's ending still ran, it would destroy the arena just built, so its callback must
  // never fire and only the second holder is emptied.
  s->SpawnLevel(2, false, false, [&] { ++secondCalls; }, false);  // leaving the level: the first holder
  StepSeconds(2.0f);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_GT(Holder(*s, true).ChildCount(), 0u) << "the arena just built survives";
  EXPECT_EQ(Holder(*s, false).ChildCount(), 0u);
  EXPECT_EQ(BuiltAsset(*s), 2);
  // Three is the count of the new arena alone; skittles of the two earlier arenas must not be
  // included.
  EXPECT_EQ(s->GetCountNoActivateSkittles(), 3);
}

TEST_F(SpawnerTest, AnUnreadableArenaIsReplacedByAnotherOne) {
  WriteAssets(3);
  Write(1, "{ not json");
  level::Spawner* s = Make();
  s->SpawnLevel(1, false, true, nullptr, false);
  EXPECT_EQ(BuiltAsset(*s), 2);
  EXPECT_EQ(s->StartCountSkittlesOnLevel(), 3);
  EXPECT_TRUE(log.Contains("LEVEL: arena 1 could not be read; building arena 2 instead"));

  // Nothing readable at all: the built-in arena, never half of one.
  for (int i = 0; i < 3; ++i) Write(i, R"({"blocks": [{"id": 77}]})");
  s->SpawnLevel(0, false, true, nullptr, false);
  // The count is taken from FallbackArena itself, so changing the built-in arena does not break
  // this test.
  EXPECT_EQ(s->StartCountSkittlesOnLevel(), static_cast<int>(level::Spawner::FallbackArena().skittles.size()));
  EXPECT_TRUE(log.Contains("LEVEL: no arena could be read"));
}

TEST_F(SpawnerTest, AnArenaThatCannotBePlayedOrReadSafelyIsReplacedLikeAnUnreadableOne) {
  struct Case {
    const char* what;
    std::function<void()> damage;  // done to asset 1
    const char* why;                           // in the "LEVEL: <file>: <why>" line
  };
  const std::vector<Case> cases = {
      {"ball far outside the walls", [this] {
         // Each damaged arena starts from the normal one for asset 1 and changes a single
         // position, so nothing else can be the cause of the refusal.
         level::LevelData d = Arena(1 * ASSET_STEP);
         d.positionBall = {-100.0f, -100.0f, -100.0f};
         Write(1, d.ToJson().dump());
       }, "positionBall (-100.00, -100.00) is not inside the walls"},
      {"ball under the floor", [this] {
         level::LevelData d = Arena(1 * ASSET_STEP);
         // Only the height is wrong: x and z remain within the walls, so a check of the floor plan
         // alone would let this ball through.
         d.positionBall.y = -50.0f;
         Write(1, d.ToJson().dump());
       }, "positionBall height -50.00"},
      {"key outside the walls", [this] {
         level::LevelData d = Arena(1 * ASSET_STEP);
         d.positionKey = {0.0f, 0.6f, 30.0f};
         Write(1, d.ToJson().dump());
       }, "positionKey (0.00, 30.00) is not inside the walls"},
      {"a skittle outside the walls", [this] {
         level::LevelData d = Arena(1 * ASSET_STEP);
         d.skittles[2].position.x = 40.0f;
         Write(1, d.ToJson().dump());
       }, "skittles[2] (40.00, 4.00) is not inside the walls"},
      {"a link to an endless device", [this] {
         // The ordinary file is removed first because a link cannot be created over an existing
         // path. Reading the device would never reach an end, so the refusal has to come from the
         // file type, before its contents are read.
         std::filesystem::remove(AssetPath(1));
         std::filesystem::create_symlink("/dev/urandom", AssetPath(1));
       }, "not a regular file"},
      {"a file larger than any arena", [this] {
         std::ofstream out(AssetPath(1));
         // The padding is whitespace inside a list, so the text stays well-formed JSON. At 4194304
         // spaces plus 14 other characters it is just over the limit.
         out << "{\"blocks\": [";
         out << std::string(eng::Resources::MAX_FILE_BYTES, ' ') << "]}";
       }, "bytes, more than the 4194304"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartApp();
    WriteAssets(3);
    c.damage();
    level::Spawner* s = Make();
    s->SpawnLevel(1, false, true, nullptr, false);
    // (A file that is not regular is not counted among the arenas either, so the stand-in may be 0.)
    EXPECT_NE(BuiltAsset(*s), 1);
    EXPECT_EQ(s->StartCountSkittlesOnLevel(), 3);
    // One log line must carry the tag, the full path and the reason together; finding them
    // scattered over several lines does not count.
    bool named = false;
    for (const eng::LogLine& l : log.Lines())
      named |= l.tag == "LEVEL" && l.text.starts_with(AssetPath(1).string() + ": ") && l.text.find(c.why) != std::string::npos;
    EXPECT_TRUE(named) << "no LEVEL line naming the file and saying " << c.why;
    EXPECT_TRUE(log.Contains("LEVEL: arena 1 could not be read; building arena"));
  }
}

}  // namespace
