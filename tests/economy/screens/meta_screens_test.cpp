// The win screen (the bar toward a character, the offer, x5, the continue sequence and its
// endings), the lose screen, and the second chance's countdown.
#include <gtest/gtest.h>

#include "meta_screens_fixture.h"

namespace economytest {
namespace {

class MetaScreens : public MetaScreensWorld {};

// Each win adds 10 points here (min = max); the bar stops at 100 and a full bar offers a skin.
TEST_F(MetaScreens, TheBarAddsAWinsShareStoresItAtOnceAndOffersASkinWhenFull) {
  struct Case {
    float stored;
    const char* startText;
    float endFill;
    const char* endText;
    float storedAfter;
    bool offer;
  };
  for (Case c : {Case{0.5f, "50%", 0.6f, "60%", 0.6f, false}, Case{0.95f, "95%", 1.0f, "100%", 0.0f, true},
                 Case{0.999f, "99%", 1.0f, "100%", 0.0f, true}, Case{0.0f, "0%", 0.1f, "10%", 0.1f, false},
                 Case{7.5f, "0%", 0.1f, "10%", 0.1f, false}}) {  // a broken stored value starts from 0
    SCOPED_TRACE(c.stored);
    SaveManager::SetKey("PercentSkin", c.stored);
    flow->onWin.Invoke(0);
    win->gameObject->SetActive(true);
    EXPECT_EQ(win->rewardPercentView->text, c.startText);
    EXPECT_NEAR(Stored(), c.storedAfter, 1e-5f) << "stored as the bar starts";
    EXPECT_FALSE(Shown(win->parentContinueView)) << "the way on waits for the bar";
    EXPECT_FALSE(Shown(win->parentMoney.Get()));
    StepSeconds(1.1f);
    EXPECT_NEAR(win->rewardFillView->fillAmount, c.endFill, 1e-5f);
    EXPECT_EQ(win->rewardPercentView->text, c.endText);
    EXPECT_EQ(win->IsOffering(), c.offer);
    EXPECT_EQ(Shown(win->parentRewardView), c.offer);
    EXPECT_EQ(Shown(win->parentContinueView), !c.offer);
    EXPECT_EQ(Shown(win->rewardIcon.Get()), c.offer);
    if (c.offer) {
      EXPECT_GE(win->IndexSkin(), 1);
      EXPECT_EQ(win->rewardIcon->sprite, shop->itemsCharacters[static_cast<size_t>(win->IndexSkin())]->icon);
      EXPECT_NE(win->rewardIcon->sprite, nullptr);
    } else {
      EXPECT_FLOAT_EQ(win->parentMoney->anchoredPosition.x, MONEY_X);
      EXPECT_TRUE(Shown(win->parentMoney.Get()));
    }
    win->gameObject->SetActive(false);
  }
}

// While the bar fills, its portrait in shadow is the character it fills toward, over several
// wins and a restart of the screen, and that character is the one offered when it is full.
TEST_F(MetaScreens, TheBarShowsTheCharacterItFillsTowardAndOffersThatOne) {
  SaveManager::SetKey("PercentSkin", 0.75f);
  Win();
  ASSERT_TRUE(Shown(win->rewardTarget.Get()));
  const eng::Sprite* toward = win->rewardTarget->sprite;
  ASSERT_NE(toward, nullptr);
  const int stored = SaveManager::GetKey("NextCharacter", -1);
  ASSERT_GE(stored, 1);
  EXPECT_EQ(toward, shop->itemsCharacters[static_cast<size_t>(stored)]->icon);
  win->gameObject->SetActive(false);
  for (int i = 0; i < 2; ++i) {  // two more wins on the way: the same portrait each time
    Win();
    EXPECT_EQ(win->rewardTarget->sprite, toward);
    win->gameObject->SetActive(false);
  }
  SaveManager::SetKey("PercentSkin", 0.95f);
  Win();
  ASSERT_TRUE(win->IsOffering());
  EXPECT_EQ(win->IndexSkin(), stored);
  EXPECT_EQ(win->rewardIcon->sprite, toward);
  EXPECT_EQ(SaveManager::GetKey("NextCharacter", -1), -1) << "the next bar fills toward a new one";
}

// A stored target that cannot be offered (out of range, the skin already worn) is drawn again.
TEST_F(MetaScreens, ABrokenOrWornTargetIsDrawnAgain) {
  for (int bad : {0, 99, -7}) {
    SCOPED_TRACE(bad);
    SaveManager::SetKey("NextCharacter", bad);
    SaveManager::SetKey("PercentSkin", 0.5f);
    Win();
    const int now = SaveManager::GetKey("NextCharacter", -1);
    EXPECT_GE(now, 1);
    EXPECT_LT(now, static_cast<int>(shop->itemsCharacters.size()));
    win->gameObject->SetActive(false);
  }
  const int worn = SaveManager::GetKey("NextCharacter", -1);
  SaveManager::SetKey("IndexSelectedSkin", worn);
  Win();
  EXPECT_NE(SaveManager::GetKey("NextCharacter", -1), worn);
}

TEST_F(MetaScreens, TheOfferIsTakenForAnAdvertDeclinedOrKeptWhenTheAdvertFails) {
  struct Case {
    const char* what;
    bool press;     // true: take it (advert), false: decline
    bool pays;      // the advert is watched to its end
    bool offering;  // after the press
    bool selected;
    std::vector<std::string> events;
    int taps;
  };
  for (Case c : {Case{"taken", true, true, false, true, {"GetSkin"}, 2},
                 Case{"advert closed early", true, false, true, false, {}, 1},
                 Case{"declined", false, false, false, false, {"LooseSkin"}, 1}}) {
    SCOPED_TRACE(c.what);
    SaveManager::SetKey("IndexSelectedSkin", 0);
    SaveManager::SetKey("PercentSkin", 0.95f);
    log.Clear();
    Win();
    ASSERT_TRUE(win->IsOffering());
    const int offered = win->IndexSkin();
    ForgetFeedback();
    (c.press ? win->buttonGetSkin : win->buttonLoseSkin)->onClick.Invoke();
    if (c.press) c.pays ? ads->Pay() : ads->Skip();
    EXPECT_EQ(win->IsOffering(), c.offering);
    EXPECT_EQ(SaveManager::GetKey("IndexSelectedSkin", 0), c.selected ? offered : 0);
    std::vector<std::string> expected = c.events;
    if (c.selected) expected = {"GetSkin"};
    std::vector<std::string> got;
    for (const std::string& e : Events())
      if (e.rfind("GetSkin", 0) == 0 || e == "LooseSkin") got.push_back(e.substr(0, e.find(' ')));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(PlayedCount("tapButton"), c.taps) << "taking plays the tap for the press and for the decline step";
    EXPECT_EQ(Shown(win->parentContinueView), !c.offering);
    EXPECT_NEAR(Stored(), 0.0f, 1e-6f) << "a full bar is used up either way";
    if (!c.offering) {
      EXPECT_EQ(win->rewardPercentView->text, "0%");
      EXPECT_FALSE(Shown(win->rewardIcon.Get()));
    }
    win->gameObject->SetActive(false);
  }
}

TEST_F(MetaScreens, TheGetSkinEventNamesTheSkinTaken) {
  SaveManager::SetKey("PercentSkin", 0.95f);
  Win();
  const int offered = win->IndexSkin();
  win->buttonGetSkin->onClick.Invoke();
  ads->Pay();
  ads->Pay();  // a second report of the same reward changes nothing
  std::vector<std::string> got;
  for (const std::string& e : Events())
    if (e.rfind("GetSkin", 0) == 0) got.push_back(e);
  EXPECT_EQ(got, (std::vector<std::string>{fmt::format("GetSkin Index={0}", offered)}));
}

// Stored as it is promised: the reward with the win, the multiplier's extra when its advert pays.
TEST_F(MetaScreens, TheRewardIsLevelAndStrikesAndFiveTimesThatOnceForAnAdvert) {
  Step();
  const int before = Lumo::Money::MoneyManager::GetMoney();
  Win(2);
  EXPECT_EQ(win->moneyView->text, "+120");
  EXPECT_EQ(SaveManager::GetKey("Money", 0), before + 120);
  win->buttonGetMultiply->onClick.Invoke();
  ads->Skip();
  EXPECT_EQ(win->RewardMoney(), 120) << "no reward, no multiplier";
  EXPECT_EQ(SaveManager::GetKey("Money", 0), before + 120);
  EXPECT_TRUE(Shown(win->buttonGetMultiply.Get()));
  win->buttonGetMultiply->onClick.Invoke();
  win->buttonGetMultiply->onClick.Invoke();  // pressed twice before the advert showed
  ads->Pay();
  ads->Pay();
  EXPECT_EQ(win->RewardMoney(), 600);
  EXPECT_EQ(win->moneyView->text, "+600");
  EXPECT_EQ(SaveManager::GetKey("Money", 0), before + 600) << "stored when the advert pays, once";
  EXPECT_FALSE(Shown(win->buttonGetMultiply.Get()));
  int x5 = 0;
  for (const std::string& e : Events()) x5 += e == "GetX5Money";
  EXPECT_EQ(x5, 1);
  // The next win offers it again.
  win->gameObject->SetActive(false);
  Win(0);
  EXPECT_TRUE(Shown(win->buttonGetMultiply.Get()));
  EXPECT_EQ(win->RewardMoney(), 100);
}

// Continue: the money (stored with the win) flies to the counter at 0.5 s while the reward
// counts down, the next level at 2.9 s, then the rating prompt when due, else an interstitial
// unless the level just won was the first.
TEST_F(MetaScreens, ContinuePaysThenMovesOnAndEndsWithThePromptAnInterstitialOrNeither) {
  struct Case {
    const char* what;
    int levelAfterWin;  // CurrentLevel once the level is won
    bool rateDue;
    int interstitials;
  };
  for (Case c : {Case{"a later level", 4, false, 1}, Case{"the rating prompt is due", 4, true, 0},
                 Case{"after the first level", 1, false, 0}, Case{"after the first level, prompt due", 1, true, 0}}) {
    SCOPED_TRACE(c.what);
    flow->SetCurrentLevel(c.levelAfterWin);
    rate->specificLevels = c.rateDue ? std::vector<int>{c.levelAfterWin} : std::vector<int>{};
    const int before = ads->interstitialsShown;
    Step();  // the wallet's first frame loads the balance
    const int money = Lumo::Money::MoneyManager::GetMoney();
    Win(1);
    EXPECT_EQ(SaveManager::GetKey("Money", 0), money + 110) << "stored with the win";
    EXPECT_EQ(Lumo::Money::MoneyManager::GetShownMoney(), money) << "shown only when the coins fly";
    ASSERT_TRUE(Shown(win->buttonContinue.Get()));
    int nextLevelAt = -1, frame = 0;
    flow->onSublevelChanged.Subscribe(win, [&](int) {
      if (nextLevelAt < 0) nextLevelAt = frame;
    });
    win->buttonContinue->onClick.Invoke();
    win->buttonContinue->onClick.Invoke();  // ignored: one sequence
    for (frame = 1; frame <= 200; ++frame) {
      Step();
      if (frame == 1) {
        EXPECT_FALSE(Shown(win->parentContinueView));
        EXPECT_FALSE(Shown(win->header));
      }
      if (frame == 32) {
        EXPECT_NEAR(win->parentMoney->anchoredPosition.x, 0.0f, 1e-3f);
      }
      if (frame == 100) {
        EXPECT_EQ(win->moneyView->text, "+0") << "counted down by 1.7 s";
        EXPECT_GT(Lumo::Money::MoneyManager::GetShownMoney(), money) << "the coins are landing";
      }
      if (frame == 160) {
        EXPECT_EQ(Lumo::Money::MoneyManager::GetShownMoney(), money + 110) << "all landed by 2.6 s";
        EXPECT_NEAR(win->parentMoney->transform->GetLocalScale().x, 0.0f, 1e-3f) << "the emptied reward has gone";
      }
    }
    EXPECT_NEAR(nextLevelAt * DT, 2.9f, 2.5f * DT);
    EXPECT_EQ(Lumo::Money::MoneyManager::GetMoney(), money + 110) << "paid once";
    EXPECT_EQ(ads->interstitialsShown - before, c.interstitials);
    win->gameObject->SetActive(false);
    platform::AdsManager::ResetStatics();
    platform::AdsManager::InitAds(ads);  // a fresh cooldown for the next case
  }
}

TEST_F(MetaScreens, TheLoseScreenShowsTheSelectedBallAndTheSecondChanceOncePerLevel) {
  for (int selected : {0, 5, 12, 999}) {
    SCOPED_TRACE(selected);
    SaveManager::SetKey("IndexSelectedBall", selected);
    lose->gameObject->SetActive(true);
    const size_t shown = selected < static_cast<int>(shop->itemsBalls.size()) ? static_cast<size_t>(selected) : 0;
    EXPECT_EQ(lose->ballIcon->sprite, shop->itemsBalls[shown]->icon);
    lose->gameObject->SetActive(false);
  }
  lose->gameObject->SetActive(true);
  Step();  // its buttons are bound on its first frame
  EXPECT_TRUE(Shown(lose->buttonSecondChance.Get()));
  // Only a paid advert grants it; a late or repeated reward does nothing more.
  lose->buttonSecondChance->onClick.Invoke();
  ads->Skip();
  EXPECT_FALSE(flow->IsSecondChance());
  lose->buttonSecondChance->onClick.Invoke();
  ads->Pay();
  EXPECT_TRUE(flow->IsSecondChance());
  lose->gameObject->SetActive(false);
  lose->gameObject->SetActive(true);
  EXPECT_FALSE(Shown(lose->buttonSecondChance.Get())) << "used in this level";
  lose->gameObject->SetActive(false);
  flow->SetIsSecondChance(false);
  lose->gameObject->SetActive(true);
  lose->buttonSecondChance->onClick.Invoke();
  lose->gameObject->SetActive(false);  // the player restarted meanwhile
  ads->Pay();
  EXPECT_FALSE(flow->IsSecondChance());
}

TEST_F(MetaScreens, TheSecondChanceRingEmptiesOverItsTimeThenWithdrawsTheButton) {
  countdown->time = 3.0f;
  lose->gameObject->SetActive(true);
  Step();
  EXPECT_NEAR(countdown->timerView->fillAmount, 1.0f - 1.0f / 180.0f, 1e-3f);
  StepSeconds(1.5f);
  EXPECT_NEAR(countdown->timerView->fillAmount, 0.5f, 0.02f);
  EXPECT_TRUE(Shown(lose->buttonSecondChance.Get()));
  StepSeconds(1.6f);
  EXPECT_FALSE(Shown(lose->buttonSecondChance.Get()));
  // Shown again: full ring, button back.
  lose->gameObject->SetActive(false);
  lose->gameObject->SetActive(true);
  EXPECT_FLOAT_EQ(countdown->timerView->fillAmount, 1.0f);
  EXPECT_TRUE(Shown(lose->buttonSecondChance.Get()));
}

}  // namespace
}  // namespace economytest
