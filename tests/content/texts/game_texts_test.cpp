// The game's own table of texts: every key the game looks up, in both languages, as a player reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/texts/game_texts.h"
#include "core/localization_base.h"
#include "core/localization_manager.h"
#include "engine/core/world.h"
#include "engine/device/device.h"

namespace {

using Setting = core::LocalizationManager::EnTypeLocalization;

class GameTextTable : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Device::ResetSettings();
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LANGUAGE", "en_US.UTF-8", 1);
    world.CreateScene("Test");
  }
  void TearDown() override {
    eng::Device::ResetSettings();
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LANGUAGE", "C.UTF-8", 1);
  }

  eng::World world;
};

TEST_F(GameTextTable, TheGameTableHoldsEveryLookedUpKeyInBothLanguagesOnce) {
  const auto& table = content::texts::GameTexts();
  for (const char* key : {"Strike!", "Excellent!", "Good hit!", "Don`t give up!", "Fail", "Level"})
    EXPECT_NE(content::texts::FindText(key), nullptr) << key;
  std::set<std::string> keys;
  for (const auto& e : table) {
    EXPECT_TRUE(keys.insert(e.key).second) << "duplicate " << e.key;
    EXPECT_FALSE(e.rusText.empty()) << e.key;
    EXPECT_FALSE(e.engText.empty()) << e.key;
  }
  EXPECT_EQ(content::texts::FindText("Don't give up!"), nullptr);  // the key has a grave accent
}

TEST_F(GameTextTable, TheGameTableShowsNoGraveAccentForAnApostrophe) {
  // Keys may keep the grave accent the level flow looks up; the player must read a real apostrophe.
  for (const auto& e : content::texts::GameTexts()) {
    EXPECT_EQ(e.engText.find('`'), std::string::npos) << e.key;
    EXPECT_EQ(e.rusText.find('`'), std::string::npos) << e.key;
  }
  core::LocalizationBase::Instance()->elements = content::texts::GameTexts();
  core::LocalizationManager::Instance()->typeLocalization = Setting::EN;
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Don`t give up!"), "Don't give up!");
}

}  // namespace
