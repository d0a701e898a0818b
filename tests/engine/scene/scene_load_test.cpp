// Scene loading: synchronous and background loads, objects kept across loads, unknown names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
constexpr float DT = 1.0f / 60.0f;

class Marker : public eng::Component {
 public:
  // Left null, the component stays silent; the scene builder and the tests set it right after
  // AddComponent.
  std::vector<std::string>* journal = nullptr;
  void OnDestroy() override {
    if (journal) journal->push_back(gameObject->name + " destroyed");
  }
};

class SceneLoad : public ::testing::Test {
 protected:
  // Declared before world, so it is destroyed after it: markers still alive when the world goes
  // down can write here without touching a dead vector.
  std::vector<std::string> journal;
  std::map<std::string, int> builds;
  eng::World world;

  void SetUp() override {
    for (const char* name : {"Menu", "Game"})
      world.RegisterScene(name, [this, name] {
        // Counts runs of the builder, not load requests, so a test can tell a queued load from one
        // that has happened and a reload from a reused scene.
        ++builds[name];
        eng::GameObject* go = eng::GameObject::Create(std::string(name) + "Root");
        go->AddComponent<Marker>()->journal = &journal;
        // A child without a Marker: it must not show up in Names, which lists root objects only,
        // nor in the journal.
        eng::GameObject::Create("Child", &go->transform);
      });
  }
  std::vector<std::string> Names(eng::Scene* _scene) {
    std::vector<std::string> out;
    for (eng::GameObject* g : _scene->RootObjects()) out.push_back(g->name);
    return out;
  }
};

TEST_F(SceneLoad, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  world.LoadScene("Menu");
  // operator[] inserts 0 for a name that was never built, so this reads 0 rather than failing.
  EXPECT_EQ(builds["Menu"], 0) << "loads happen at the end of the frame";
  world.Step(DT);
  ASSERT_EQ(world.GetActiveScene()->Name(), "Menu");

  eng::GameObject* kept = eng::GameObject::Create("Kept");
  kept->AddComponent<Marker>()->journal = &journal;
  eng::GameObject::Create("KeptChild", &kept->transform);
  eng::KeepAcrossLoads(kept);
  eng::Ref<eng::GameObject> keptRef(kept);

  world.LoadScene("Game");
  world.Step(DT);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
  EXPECT_THAT(Names(world.GetActiveScene()), ElementsAre("GameRoot"));
  // Kept carries a Marker too, so its destruction would add a second entry here.
  EXPECT_THAT(journal, ElementsAre("MenuRoot destroyed"));
  // Checked through the Ref, and with ASSERT, because the lines below dereference the raw pointer.
  ASSERT_NE(keptRef, nullptr);
  EXPECT_EQ(kept->transform.ChildCount(), 1u) << "children travel with their root";
  EXPECT_EQ(kept->GetScene()->Name(), "Persistent");

  // Loading the same scene again builds a fresh copy.
  world.LoadScene("Game");
  world.Step(DT);
  EXPECT_EQ(builds["Game"], 2);
  EXPECT_THAT(Names(world.GetActiveScene()), ElementsAre("GameRoot"));
}

TEST_F(SceneLoad, AdditiveLoadKeepsTheActiveScene) {
  world.LoadScene("Menu");
  world.Step(DT);
  world.LoadScene("Game", eng::LoadSceneMode::ADDITIVE);
  world.Step(DT);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Menu");
  std::vector<std::string> loaded;
  for (eng::Scene* s : world.LoadedScenes()) loaded.push_back(s->Name());
  // Persistent is listed first even though this test keeps no object across loads.
  EXPECT_THAT(loaded, ElementsAre("Persistent", "Menu", "Game"));
}

TEST_F(SceneLoad, BackgroundLoadAdvancesFrameByFrame) {
  world.asyncLoadFrames = 4;
  auto op = world.LoadSceneAsync("Game");
  EXPECT_EQ(op->progress, 0.0f);
  std::vector<float> progress;
  std::vector<bool> done;
  for (int i = 0; i < 5; ++i) {
    world.Step(DT);
    progress.push_back(op->progress);
    done.push_back(op->isDone);
  }
  // Loading fills the first 0.9 in equal parts: 0.9 * 1/4 = 0.225, then 0.45 and 0.675. The fourth
  // step reaches the end and activates at once, so it reads 1.0 instead of 0.9, and a fifth step
  // changes nothing.
  EXPECT_THAT(progress, ElementsAre(FloatEq(0.225f), FloatEq(0.45f), FloatEq(0.675f), 1.0f, 1.0f));
  EXPECT_THAT(done, ElementsAre(false, false, false, true, true));
  EXPECT_EQ(builds["Game"], 1);
  EXPECT_FALSE(op->failed);
}

TEST_F(SceneLoad, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
  world.asyncLoadFrames = 2;
  auto op = world.LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  // Ten steps are far more than the two load frames, so only the activation flag can be holding
  // the load back.
  for (int i = 0; i < 10; ++i) world.Step(DT);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(builds["Game"], 0);
  op->allowSceneActivation = true;
  world.Step(DT);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
}

TEST_F(SceneLoad, AnUnknownSceneNameIsLoggedAndChangesNothing) {
  world.LoadScene("Menu");
  world.Step(DT);
  // Created after the Menu load, so it covers just the two requests for the unknown name. One
  // match is enough, so the check does not tell which of them logged it.
  eng::LogCapture log;
  world.LoadScene("Nowhere");
  world.asyncLoadFrames = 1;
  auto op = world.LoadSceneAsync("Nowhere");
  for (int i = 0; i < 3; ++i) world.Step(DT);
  EXPECT_TRUE(log.Contains("SCENE: no scene named 'Nowhere'"));
  EXPECT_TRUE(op->isDone) << "nobody waits forever";
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Menu");
  // Menu's root would have written an entry had it been unloaded, even if it were then rebuilt
  // under the same name.
  EXPECT_TRUE(journal.empty());
}

// Looked up by another object's OnDestroy while its scene unloads, as a manager often is.
class LateManager : public eng::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class AsksOnTheWayOut : public eng::Component {
 public:
  void OnDestroy() override {
    // Runs in the middle of the unload, so the new object has to land in a scene that outlives the
    // one being torn down.
    if (!eng::FindObjectOfType<LateManager>()) eng::GameObject::Create("Late")->AddComponent<LateManager>();
  }
};

TEST_F(SceneLoad, ObjectsMadeWhileAScenesUnloadsLandInTheNewScene) {
  world.RegisterScene("Asker", [] { eng::GameObject::Create("Asker")->AddComponent<AsksOnTheWayOut>(); });
  world.LoadScene("Asker");
  world.Step(DT);
  world.LoadScene("Menu");
  // Asker is unloaded at the end of this step, which is when Late is created.
  world.Step(DT);
  LateManager* late = eng::FindObjectOfType<LateManager>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->gameObject->GetScene()->Name(), "Menu");
  world.Step(DT);
  world.Step(DT);
  // Exactly one Update for each of the two steps above; none was counted in the step that created
  // it.
  EXPECT_EQ(late->updates, 2);
}

}  // namespace
