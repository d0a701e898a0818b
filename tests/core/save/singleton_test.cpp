// Singleton<T>: found in the scene, else created once; refound after its object is destroyed.
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/core/log.h"

namespace SaveTests {

// The tests expect the qualified name SaveTests::Manager in object names and log text, so moving
// or renaming this type means changing those strings too.
class Manager : public core::Singleton<Manager> {
 public:
  int setInScene = 0;
};

}  // namespace SaveTests

namespace {

using SaveTests::Manager;

class Singletons : public ::testing::Test {
 protected:
  eng::World world;

  // Looks at the root objects of the loaded scenes only, so one parented to another object is not
  // counted. Each match adds 1.
  size_t ObjectsNamed(const std::string& _name) {
    size_t n = 0;
    for (eng::Scene* s : world.LoadedScenes())
      for (eng::GameObject* g : s->RootObjects()) n += g->name == _name;
    return n;
  }
};

TEST_F(Singletons, CreatesOneBareNamedObjectWhenTheSceneHasNone) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(first->gameObject->name, "(singleton) SaveTests::Manager");
  EXPECT_EQ(ObjectsNamed("(singleton) SaveTests::Manager"), 1u);
  EXPECT_EQ(first->setInScene, 0) << "only the class defaults";
}

// A scene that lacks a manager is a wiring mistake: the stand-in says so, once, as an error.
TEST_F(Singletons, ABareOneIsAnErrorLineNamingTheType) {
  eng::LogCapture log;
  Manager::Instance();
  Manager::Instance();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::ERROR);
  EXPECT_TRUE(log.Contains("SINGLETON: no SaveTests::Manager in the scene"));

  // A fresh capture, so the error line already held by the first one does not count against the
  // placed manager.
  eng::LogCapture placedLog;
  eng::Destroy(Manager::Instance()->gameObject);
  world.Step(1.0f / 60);
  eng::GameObject::Create("Placed")->AddComponent<Manager>();
  Manager::Instance();
  EXPECT_TRUE(placedLog.Lines().empty()) << "one the scene placed is found silently";
}

TEST_F(Singletons, PrefersTheScenesActiveComponent) {
  eng::GameObject* off = eng::GameObject::Create("Off");
  // The inactive component is created first, so a search that ignored the active state could
  // return this one, and setInScene would read 1 instead of 2.
  off->AddComponent<Manager>()->setInScene = 1;
  off->SetActive(false);
  Manager* placed = eng::GameObject::Create("Placed")->AddComponent<Manager>();
  placed->setInScene = 2;
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_EQ(ObjectsNamed("(singleton) SaveTests::Manager"), 0u);
}

TEST_F(Singletons, FindsOrCreatesAnotherOnceTheCachedObjectIsDestroyed) {
  Manager* placed = eng::GameObject::Create("Placed")->AddComponent<Manager>();
  ASSERT_EQ(Manager::Instance(), placed);
  // Added after the first lookup: Instance() must move to it only once the cached object is gone.
  Manager* spare = eng::GameObject::Create("Spare")->AddComponent<Manager>();

  eng::Destroy(placed->gameObject);
  world.Step(1.0f / 60);
  EXPECT_EQ(Manager::Instance(), spare);

  // With both placed managers destroyed the scene holds none, so the next lookup has to create
  // one.
  eng::Destroy(spare->gameObject);
  world.Step(1.0f / 60);
  Manager* created = Manager::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject->name, "(singleton) SaveTests::Manager");
}

TEST_F(Singletons, DoNotOutliveTheirScene) {
  world.RegisterScene("Level", [] { eng::GameObject::Create("Placed")->AddComponent<Manager>(); });
  world.LoadScene("Level");
  world.Step(1.0f / 60);
  // Held as a Ref, because a raw pointer would keep its old value after the reload and could not
  // compare equal to nullptr below.
  eng::Ref<Manager> before(Manager::Instance());
  world.LoadScene("Level");
  world.Step(1.0f / 60);
  EXPECT_EQ(before, nullptr);
  Manager* after = Manager::Instance();
  EXPECT_EQ(after->gameObject->name, "Placed") << "the reloaded scene's own component";
}

}  // namespace
