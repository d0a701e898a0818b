// The project-prefixed key store: encodings, the write ban, and which SaveManager claims the role.
#include <gtest/gtest.h>

#include <string>

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"

namespace {

using Lumo::Save::SaveManager;

// Runs SaveManager on an in-memory store, so tests can look past the manager and read the names
// and slots it really wrote. The project prefix and the ban are static and would outlive the
// world, hence the reset before and after each test. A test claims a prefix by calling Place;
// until then keys are bare.
class SaveManagers : public ::testing::Test {
 protected:
  eng::MemoryPrefsStore store;
  eng::World world;

  void SetUp() override {
    SaveManager::ResetRuntimeState();
    eng::Prefs::SetStore(&store);
  }
  void TearDown() override {
    // The store is a member of this fixture, so Prefs must let go of it before it is destroyed.
    eng::Prefs::SetStore(nullptr);
    SaveManager::ResetRuntimeState();
  }
  // A SaveManager placed in the scene with these values; it wakes when the scope closes.
  SaveManager* Place(const std::string& _prefix, bool _ban = false) {
    // Waking is when the manager puts its prefix and ban in force, so both fields must be set
    // while the scope is open.
    eng::BuildScope scope;
    SaveManager* m = eng::GameObject::Create("Save " + _prefix)->AddComponent<SaveManager>();
    m->nameProject = _prefix;
    m->isBanSave = _ban;
    return m;
  }
};

struct BoolCase {
  const char* name;
  std::function<void()> write;  // under "Flag"
  bool defaultValue;
  bool expected;
};

// WithParamInterface adds only the parameter, as SaveManagers already brings in ::testing::Test;
// TestWithParam would bring in a second one.
class BoolReads : public SaveManagers, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolReads, FollowTheStoredInteger) {
  Place("Ricochet");
  GetParam().write();
  // A stored 1 reads as true, 0 and 2 as false, while -1 or a float gives the default. Where the
  // stored value should decide, the case passes the opposite default, so falling back to it fails.
  EXPECT_EQ(SaveManager::GetKey("Flag", GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    SaveManagers, BoolReads,
    ::testing::Values(BoolCase{"TrueReadsTrue", [] { SaveManager::SetKey("Flag", true); }, false, true},
                      BoolCase{"FalseReadsFalse", [] { SaveManager::SetKey("Flag", false); }, true, false},
                      BoolCase{"TwoReadsFalse", [] { SaveManager::SetKey("Flag", 2); }, true, false},
                      BoolCase{"OneReadsTrue", [] { SaveManager::SetKey("Flag", 1); }, false, true},
                      BoolCase{"AbsentGivesDefaultTrue", [] {}, true, true},
                      BoolCase{"AbsentGivesDefaultFalse", [] {}, false, false},
                      BoolCase{"MinusOneGivesDefault", [] { SaveManager::SetKey("Flag", -1); }, true, true},
                      BoolCase{"FloatGivesDefault", [] { SaveManager::SetKey("Flag", 1.0f); }, true, true}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(SaveManagers, EncodesEachTypeUnderThePrefixedName) {
  Place("Ricochet");
  SaveManager::SetKey("Level", 7);
  SaveManager::SetKey("PercentSkin", 0.25f);
  SaveManager::SetKey("Precise", 0.1);  // double: narrowed to the float slot
  SaveManager::SetKey("Name", std::string("Ball"));
  // A string literal converts to bool more readily than to std::string, so it could end up as the
  // integer 1; the string read from the store below shows that it does not.
  SaveManager::SetKey("Literal", "text");
  SaveManager::SetKey("RateUs", true);

  EXPECT_EQ(store.GetInt("RicochetLevel", 0), 7);
  EXPECT_EQ(store.GetFloat("RicochetPercentSkin", 0.0f), 0.25f);
  EXPECT_EQ(SaveManager::GetKey("Precise", 0.0f), 0.1f);
  EXPECT_EQ(SaveManager::GetKey("Name", ""), "Ball");
  EXPECT_EQ(store.GetString("RicochetLiteral", ""), "text");
  EXPECT_EQ(store.GetInt("RicochetRateUs", 0), 1);
  EXPECT_FALSE(store.HasKey("Level")) << "never the bare key once claimed";

  // "Shop{0}{1}" with "Ball" and 3 is the same name as "ShopBall{0}" with 3.
  SaveManager::SetKey(fmt::format("Shop{0}{1}", "Ball", 3), true);
  EXPECT_TRUE(SaveManager::GetKey(fmt::format("ShopBall{0}", 3), false));

  SaveManager::DeleteKey("Level");
  EXPECT_FALSE(SaveManager::HasKey("Level"));
  // The default 5 comes back, not the deleted 7.
  EXPECT_EQ(SaveManager::GetKey("Level", 5), 5);
}

// Names built from a skin's group and index are the ones already in players' saves.
TEST_F(SaveManagers, ComposedKeysAreTheStoredNames) {
  Place("Ricochet");
  struct Case {
    std::string made;
    const char* stored;
  };
  for (const Case& c : {Case{core::keys::ShopOwned(core::keys::BALL_GROUP, 3).name, "ShopBall3"},
                        Case{core::keys::ShopOwned("Ball", 12).name, "ShopBall12"},
                        Case{core::keys::ItemAdsLeft("Ball", 0).name, "ItemBallAds0"},
                        Case{core::keys::IndexSelected("Ball").name, "IndexSelectedBall"}})
    EXPECT_EQ(c.made, c.stored);
  // A typed key writes and reads the prefixed name in its own slot.
  SaveManager::SetKey(core::keys::ShopOwned("Ball", 3), true);
  SaveManager::SetKey(core::keys::PERCENT_SKIN, 0.5f);
  EXPECT_EQ(store.GetInt("RicochetShopBall3", 0), 1);
  EXPECT_EQ(store.GetFloat("RicochetPercentSkin", 0.0f), 0.5f);
  EXPECT_TRUE(SaveManager::GetKey(core::keys::ShopOwned("Ball", 3), false));
  EXPECT_FALSE(SaveManager::HasKey(core::keys::ShopOwned("Ball", 4)));
}

// A claim moves nothing: the 3 stays under "Level", while the manager now looks for
// "RicochetLevel", finds nothing and returns the default 0.
TEST_F(SaveManagers, BeforeAnyClaimKeysAreBare) {
  SaveManager::SetKey("Level", 3);
  EXPECT_EQ(SaveManager::GetKeyProject(), "");
  EXPECT_EQ(store.GetInt("Level", 0), 3);
  Place("Ricochet");
  EXPECT_EQ(SaveManager::GetKeyProject(), "Ricochet");
  EXPECT_EQ(SaveManager::GetKey("Level", 0), 0) << "the bare key is another name";
}

TEST_F(SaveManagers, TheBanDropsWritesOnly) {
  // These values go straight into the store, because a banned manager would drop them. The later
  // write of 9 leaves this 4 in place.
  store.SetInt("RicochetLevel", 4);
  store.SetInt("RicochetCountKeys", 2);
  Place("Ricochet", true);
  SaveManager::SetKey("Level", 9);
  SaveManager::SetKey("New", true);
  EXPECT_EQ(SaveManager::GetKey("Level", 0), 4);
  EXPECT_FALSE(SaveManager::HasKey("New"));
  SaveManager::DeleteKey("CountKeys");
  EXPECT_FALSE(store.HasKey("RicochetCountKeys")) << "DeleteKey ignores the ban";
}

TEST_F(SaveManagers, TheFirstClaimsAndSurvivesLoadsADuplicateHandsOverAndGoes) {
  world.RegisterScene("Boot", [this] { Place("First"); });
  world.RegisterScene("Game", [] {});
  world.LoadScene("Boot");
  world.Step(1.0f / 60);
  // A Ref compares equal to null once its object is destroyed, which a raw pointer could not show;
  // the checks on first and second rest on that.
  eng::Ref<SaveManager> first(eng::FindObjectOfType<SaveManager>());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject->GetScene()->Name(), "Persistent");

  world.LoadScene("Game");
  world.Step(1.0f / 60);
  ASSERT_NE(first, nullptr) << "kept across the load";

  // Starts after the first claim, so the captured message can only come from the second.
  eng::LogCapture log;
  eng::Ref<SaveManager> second(Place("Second", true));
  EXPECT_EQ(SaveManager::GetKeyProject(), "Second") << "the last to wake sets the prefix";
  EXPECT_TRUE(SaveManager::isBanSaveRuntime);
  EXPECT_TRUE(log.Contains("SAVE: ")) << "a changed prefix hides stored progress, so it is logged";
  world.Step(1.0f / 60);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(eng::FindObjectsOfType<SaveManager>().size(), 1u);
}

// The surviving object and the prefix in force come from different managers: A keeps its object,
// while B, waking later, sets the prefix before it goes. Code that needs the prefix must ask
// GetKeyProject, not read nameProject from the object that is left.
TEST_F(SaveManagers, TwoInOneSceneLeaveOneAndTheLastPrefix) {
  world.RegisterScene("Boot", [this] {
    Place("A");
    Place("B");
  });
  world.LoadScene("Boot");
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  auto left = eng::FindObjectsOfType<SaveManager>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->nameProject, "A") << "the first to wake keeps its object";
  EXPECT_EQ(SaveManager::GetKeyProject(), "B") << "the last to wake sets the prefix";
}

TEST_F(SaveManagers, EditorDeleteKeyUsesItsOwnPrefixAndSaysWhatHappened) {
  SaveManager* m = Place("Ricochet");
  // Changed after waking, so the field and the claimed prefix now differ: the static calls still
  // use Ricochet, while EditorDeleteKey follows the field and removes ToolLevel.
  m->nameProject = "Tool";
  store.SetInt("ToolLevel", 1);
  store.SetInt("RicochetLevel", 1);
  eng::LogCapture log;
  m->EditorDeleteKey("Level");
  EXPECT_FALSE(store.HasKey("ToolLevel"));
  EXPECT_TRUE(store.HasKey("RicochetLevel"));
  EXPECT_TRUE(log.Contains("Ключ удалён"));
  // The key went with the first call, so this one finds nothing and logs the other message.
  m->EditorDeleteKey("Level");
  EXPECT_TRUE(log.Contains("Такого ключа не существует"));
}

}  // namespace
