// The smallest screens of the level flow and the character catalogue.
#include <gtest/gtest.h>

#include "content/character_skins.h"
#include "core/save_manager.h"
#include "economy/game_screen.h"
#include "economy/shop_manager.h"
#include "economy/sublevels_view.h"
#include "economy/win_screen.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"

namespace {
// One frame at 60 per second. The waits below divide seconds by this and truncate, so 0.6 s is
// about 36 frames and may lose one to rounding; keep some margin when changing them.
constexpr float DT = 1.0f / 60.0f;
using Lumo::Save::SaveManager;

// A bare world with no services in it: each test creates just the components it needs and wires
// them by hand.
class Screens : public ::testing::Test {
 protected:
  Screens() {
    world.CreateScene("Screens");
    SaveManager::ResetRuntimeState();
    // A skin or level left in the store by another test would change the results: the tests below
    // expect level 1 and its reward, and no skin chosen at the start.
    for (const char* k : {"IndexSelectedSkin", "Level"}) SaveManager::DeleteKey(k);
  }
  void Step(int _frames) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }
  eng::World world;
};

TEST_F(Screens, SublevelMarksLightUpToTheCurrentOne) {
  auto* view = eng::GameObject::Create("Sublevels")->AddComponent<economy::SublevelsView>();
  // The marks are plain objects, lit or not by their own active flag, which is what the lambda
  // below reads.
  for (int i = 0; i < 3; ++i) view->views.push_back(eng::GameObject::Create("Mark"));
  auto shown = [&] {
    std::vector<bool> v;
    for (auto& m : view->views) v.push_back(m->ActiveSelf());
    return v;
  };
  view->SetSublevel(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // Index 3 is one past the last of the three marks, so this also checks that the view copes with
  // a value beyond its list.
  view->SetSublevel(3);  // the level won
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(Screens, TheGameScreenShowsLevelsKeysAndStrikes) {
  economy::GameScreen* screen = nullptr;
  {
    // The scope closes before the first check, so the screen is read only once all its parts are
    // attached and it is subscribed to the flow.
    eng::BuildScope scope;
    auto* go = eng::GameObject::Create("GameScreen");
    screen = go->AddComponent<economy::GameScreen>();
    screen->textCurrentLevel = eng::GameObject::Create("Current", &go->transform)->AddComponent<eng::Text>();
    screen->textNextLevel = eng::GameObject::Create("Next", &go->transform)->AddComponent<eng::Text>();
    auto* panel = eng::GameObject::Create("Keys", &go->transform)->AddComponent<eng::UIRect>();
    // The resting place of the panel. ShowKeys brings it to 0 and must return it to this same
    // value.
    panel->anchoredPosition.x = -400.0f;
    screen->keysBackground = panel;
    for (int i = 0; i < 3; ++i) {
      auto* slot = eng::GameObject::Create("Slot", panel->transform);
      // Each slot needs a child, because a collected key is shown by switching the slot's first
      // child and not the slot itself.
      eng::GameObject::Create("Mark", &slot->transform);
      screen->keysIcons.push_back(slot);
    }
    screen->strikeIcon = eng::GameObject::Create("Strike", &go->transform)->AddComponent<eng::UIRect>();
    screen->SubscribeTo(*eng::GameObject::Create("Level")->AddComponent<level::LevelManager>());
  }
  // With no stored level the flow is on its first one, shown as 1 with 2 to follow.
  EXPECT_EQ(screen->textCurrentLevel->text, "1");
  EXPECT_EQ(screen->textNextLevel->text, "2");
  Step(1);

  screen->ShowKeys(2);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(screen->keysIcons[i]->transform.GetChild(0)->gameObject->ActiveSelf(), i < 2) << i;
  // The panel has to be in by about 0.6 s and still be there; the next wait ends about 2.1 s after
  // the call, which covers its stay and the way back.
  Step(static_cast<int>(0.6f / DT));
  EXPECT_FLOAT_EQ(screen->keysBackground->anchoredPosition.x, 0.0f) << "slid in";
  Step(static_cast<int>(1.5f / DT));
  EXPECT_FLOAT_EQ(screen->keysBackground->anchoredPosition.x, -400.0f) << "and back out";

  screen->ShowStrike();
  // Checked before any frame runs: the icon starts from nothing, is full size by 0.6 s and gone
  // again by about 1.3 s.
  EXPECT_FLOAT_EQ(screen->strikeIcon->transform->GetLocalScale().x, 0.0f);
  Step(static_cast<int>(0.6f / DT));
  EXPECT_FLOAT_EQ(screen->strikeIcon->transform->GetLocalScale().x, 1.0f);
  Step(static_cast<int>(0.7f / DT));
  EXPECT_FLOAT_EQ(screen->strikeIcon->transform->GetLocalScale().x, 0.0f);
}

TEST_F(Screens, TheWinScreenPaysTheLevelAndItsStrikes) {
  auto* go = eng::GameObject::Create("WinScreen");
  auto* win = go->AddComponent<economy::WinScreen>();
  win->moneyView = eng::GameObject::Create("Money", &go->transform)->AddComponent<eng::Text>();
  win->SubscribeTo(*eng::GameObject::Create("Level")->AddComponent<level::LevelManager>());  // the class's rewards
  // Called directly, without the win event. The first level gives 100 and each strike 10, so two
  // strikes make 120.
  win->Init(2);
  EXPECT_EQ(win->RewardMoney(), 120);
  EXPECT_EQ(win->moneyView->text, "+120");
}

TEST_F(Screens, TheSelectedCharacterSkinComesFromTheStore) {
  // No shop manager is created in this test, so Instance() has to supply one itself.
  economy::ShopManager* shop = economy::ShopManager::Instance();
  EXPECT_EQ(shop->GetCurrentCharacterItem(), nullptr) << "an empty catalogue has no skin";
  shop->itemsCharacters = content::CharacterSkins();
  EXPECT_EQ(shop->GetCurrentCharacterItem(), shop->itemsCharacters[0].get());
  shop->SetCharacter(3);
  EXPECT_EQ(SaveManager::GetKey("IndexSelectedSkin", 0), 3);
  EXPECT_EQ(shop->GetCurrentCharacterItem(), shop->itemsCharacters[3].get());

  // The capture starts just before the bad index is stored. 99 is beyond the catalogue, so the
  // first skin is used and the stored value is reported in the log.
  eng::LogCapture log;
  SaveManager::SetKey("IndexSelectedSkin", 99);
  EXPECT_EQ(shop->GetCurrentCharacterItem(), shop->itemsCharacters[0].get());
  EXPECT_TRUE(log.Contains("SHOP: stored IndexSelectedSkin 99"));

  SaveManager::SetKey("IndexSelectedSkin", 2);
  // A fixed seed makes the 200 draws the same in each run. Index 0 must not come up, hence the
  // lower bound of 1.
  eng::Random::Seed(3);
  for (int i = 0; i < 200; ++i) {
    int r = shop->GetRandomCharacterIndex();
    ASSERT_GE(r, 1);
    ASSERT_LT(r, static_cast<int>(shop->itemsCharacters.size()));
  }
}

}  // namespace
