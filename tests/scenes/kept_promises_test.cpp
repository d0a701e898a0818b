// The assembled game scene, headless, on a data directory that outlives each run: what a player
// was promised is still there when the game starts again (a chest game with its attempts, the
// win's reward), and the values the scene gives its screens (the second chance's countdown, the
// price on every money skin).
#include <gtest/gtest.h>

#include <string>

#include "content/item_ball.h"
#include "core/save_manager.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "economy/lose_screen.h"
#include "economy/main_screen.h"
#include "economy/money/money_manager.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_group.h"
#include "economy/shop/shop_screen.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "scenes/scenes.h"
#include "sdk/mediation/mediation_sdk.h"
#include "support/app_fixture.h"
#include "ui/ui_manager.h"

namespace {
using Lumo::Save::SaveManager;
using economy::ChestScreen;
using economy::LootBoxManager;
using economy::LoseScreen;
using economy::MainScreen;
using economy::ShopElement;
using economy::ShopScreen;
using economy::WinScreen;
using level::LevelManager;
using platform::AdsManager;

class KeptPromises : public test_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Run();
  }
  void TearDown() override {
    app.reset();
    sdk::mediation::Reset();
    AdsManager::ResetStatics();
    AppFixture::TearDown();
  }
  // A run of the game on this test's data directory, through its first second.
  void Run() {
    app.reset();  // the last run ends here, whatever it was doing
    sdk::mediation::Reset();
    AdsManager::ResetStatics();
    eng::AppOptions o = HeadlessOptions();
    o.seed = 5;
    o.seedGiven = true;
    NewApp(o);
    scenes::RegisterAll(*app);
    StepSeconds(1.0f);
  }
  static LevelManager* Flow() { return eng::FindObjectOfType<LevelManager>(); }
  static eng::GameObject* Current() { return Lumo::UI::UIManager::Instance()->CurrentScreen.Get(); }
  template <typename T>
  static T* On(eng::GameObject* _screen) {
    return _screen ? _screen->GetComponent<T>() : nullptr;
  }
};

TEST_F(KeptPromises, AChestGameClosedMidwayComesBackWithItsAttemptsAndLeadsOn) {
  LevelManager* flow = Flow();
  const int keys = flow->countKeysForChest;
  for (int i = 0; i < keys; ++i) flow->AddKey();
  flow->WinLevel();
  StepSeconds(2.0f);
  ChestScreen* chest = On<ChestScreen>(Current());
  ASSERT_TRUE(chest);
  LootBoxManager* boxes = chest->lootBoxManager.Get();
  boxes->lootBoxes[4]->Tap();
  StepSeconds(2.0f);
  ASSERT_EQ(boxes->CurrentAttempts(), chest->freeAttempts - 1);

  Run();
  chest = On<ChestScreen>(Current());
  ASSERT_TRUE(chest) << "the game starts on the chest it left";
  EXPECT_FALSE(Flow()->IsWaitInput()) << "no shot under the chest";
  boxes = chest->lootBoxManager.Get();
  EXPECT_EQ(boxes->CurrentAttempts(), chest->freeAttempts - 1);
  EXPECT_EQ(SaveManager::GetKey("Level", 0), 1) << "the level stays won";
  // The rest of the attempts, then on to the win screen; the keys are spent only now.
  for (int b = 0; b < 2; ++b) {
    boxes->lootBoxes[static_cast<size_t>(b)]->Tap();
    StepSeconds(2.0f);
  }
  EXPECT_EQ(SaveManager::GetKey("CountKeys", -1), keys);
  ASSERT_TRUE(chest->buttonContinue->gameObject->ActiveInHierarchy());
  chest->buttonContinue->onClick.Invoke();
  StepSeconds(1.5f);
  WinScreen* win = On<WinScreen>(Current());
  ASSERT_TRUE(win);
  EXPECT_EQ(SaveManager::GetKey("CountKeys", -1), 0);
  // Its reward was paid by the run that won the level: nothing to pay or multiply here.
  EXPECT_FALSE(win->parentMoney->gameObject->ActiveSelf());
  EXPECT_FALSE(win->buttonGetMultiply->gameObject->ActiveSelf());
  win->buttonContinue->onClick.Invoke();
  StepSeconds(4.5f);
  EXPECT_EQ(Current(), Lumo::UI::UIManager::Instance()->mainScreen.Get());
  EXPECT_TRUE(Flow()->IsWaitInput()) << "the next level is played";

  Run();
  EXPECT_EQ(Current(), Lumo::UI::UIManager::Instance()->mainScreen.Get()) << "a chest left is not owed again";
}

TEST_F(KeptPromises, AWinsRewardIsKeptByAGameClosedOnItsWinScreen) {
  const int before = Lumo::Money::MoneyManager::GetMoney();
  Flow()->WinLevel();
  StepSeconds(2.0f);
  WinScreen* win = On<WinScreen>(Current());
  ASSERT_TRUE(win);
  const int reward = win->RewardMoney();
  ASSERT_GT(reward, 0);

  Run();
  EXPECT_EQ(Lumo::Money::MoneyManager::GetMoney(), before + reward);
  EXPECT_EQ(Lumo::Money::MoneyManager::GetShownMoney(), before + reward);
  EXPECT_EQ(Current(), Lumo::UI::UIManager::Instance()->mainScreen.Get());
}

TEST_F(KeptPromises, TheSecondChanceIsOfferedForThreeSeconds) {
  Flow()->LoseLevel();
  LoseScreen* lose = On<LoseScreen>(Current());
  ASSERT_TRUE(lose);
  eng::GameObject* chance = lose->buttonSecondChance->gameObject;
  int frames = 0;
  while (chance->ActiveInHierarchy() && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * DT, 3.0f, 3 * DT);
}

TEST_F(KeptPromises, EveryMoneySkinShowsItsPriceOnItsButton) {
  MainScreen* main = On<MainScreen>(Lumo::UI::UIManager::Instance()->mainScreen.Get());
  ASSERT_TRUE(main);
  main->ButtonShop();
  StepSeconds(1.0f);
  ShopScreen* shop = On<ShopScreen>(main->shopScreen.Get());
  ASSERT_TRUE(shop);
  int priced = 0;
  for (const auto& page : shop->CurrentGroups())
    for (const auto& ref : page->elements) {
      const ShopElement* e = ref.Get();
      if (!e->gameObject->ActiveSelf() || !e->Item()) continue;
      const bool money = e->Item()->typeCost == content::ItemBall::EnTypeCost::MONEY;
      const eng::Text* price = e->costMoneyView.Get();
      ASSERT_TRUE(price);
      SCOPED_TRACE(e->gameObject->name);
      EXPECT_EQ(price->gameObject->ActiveSelf(), money);
      if (!money) continue;
      ++priced;
      EXPECT_EQ(price->text, std::to_string(e->Item()->cost));
      // On the button, and drawn over its padlock veil.
      const auto card = e->GetComponent<eng::UIRect>()->GetCanvasCorners();
      const auto tag = price->GetComponent<eng::UIRect>()->GetCanvasCorners();
      EXPECT_GE(tag[0].x, card[0].x);
      EXPECT_GE(tag[0].y, card[0].y);
      EXPECT_LE(tag[2].x, card[2].x);
      EXPECT_LE(tag[2].y, card[2].y);
      EXPECT_GT(price->transform->GetSiblingIndex(), e->lockIcon->transform.GetSiblingIndex());
    }
  EXPECT_GT(priced, 0) << "the catalogue has money skins";
}

}  // namespace
