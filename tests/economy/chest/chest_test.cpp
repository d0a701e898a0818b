// The chest game: attempts and the advert for more, the block while a box opens, the prize draw,
// the first chest, and presses turned into taps by the chest camera's ray.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "chest_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"

namespace economytest {
namespace {

class Chest : public ChestWorld {};

TEST_F(Chest, ThreeFreeAttemptsThenTheAdvertOnceThenOnlyContinue) {
  Open();
  EXPECT_EQ(manager->CurrentAttempts(), 3);
  EXPECT_FALSE(Shown(moreTries));
  EXPECT_FALSE(Shown(next));
  EXPECT_TRUE(Shown(screen->header));
  EXPECT_TRUE(Shown(screen->textThanks));

  OpenBox(0);
  OpenBox(1);
  boxes[2]->Tap();
  EXPECT_EQ(manager->CurrentAttempts(), 0);
  // The last prize is still being shown: neither way on yet.
  StepSeconds(0.9f);
  EXPECT_TRUE(manager->IsBlock());
  EXPECT_FALSE(Shown(moreTries));
  EXPECT_FALSE(Shown(next));
  StepSeconds(0.7f);
  EXPECT_FALSE(manager->IsBlock());
  EXPECT_TRUE(Shown(moreTries));
  EXPECT_TRUE(Shown(next));
  EXPECT_FALSE(Shown(screen->header));
  EXPECT_FALSE(Shown(screen->backgroundKeys));

  // No attempts: another box does not open.
  boxes[3]->Tap();
  EXPECT_FALSE(boxes[3]->IsOpening);

  // The advert: one tap plays the tap sound twice and logs the request whatever its outcome.
  ForgetFeedback();
  moreTries->onClick.Invoke();
  EXPECT_EQ(PlayedCount("tapButton"), 2);
  ads->Pay();
  EXPECT_EQ(manager->CurrentAttempts(), 3);
  EXPECT_TRUE(manager->IsShowingAds());
  EXPECT_FALSE(Shown(moreTries));
  EXPECT_FALSE(Shown(next));
  EXPECT_TRUE(Shown(screen->textContinue));
  EXPECT_FALSE(Shown(screen->textThanks));

  OpenBox(3);
  OpenBox(4);
  OpenBox(5);
  EXPECT_FALSE(Shown(moreTries)) << "offered once per chest game";
  EXPECT_TRUE(Shown(next));
  EXPECT_TRUE(Shown(screen->backgroundKeys)) << "after the advert the empty dots stay";
  EXPECT_EQ(SaveManager::GetKey("CountLootBoxOpening", 0), 6);

  // The next chest game starts afresh once this one is left.
  next->onClick.Invoke();
  screen->gameObject->SetActive(false);
  Step();
  EXPECT_FALSE(manager->IsShowBoxes());
  Open();
  EXPECT_EQ(manager->CurrentAttempts(), 3);
  EXPECT_FALSE(manager->IsShowingAds());
  for (economy::LootBox* b : boxes) EXPECT_FALSE(b->IsOpening);
  for (economy::LootBox* b : boxes) EXPECT_FALSE(b->gold->ActiveSelf());
}

// A chest game is kept from its start until the player leaves it: the chest screen shown again
// (after the game was closed, at the next start) comes back to the same attempts and advert.
TEST_F(Chest, AChestGameLeftUnfinishedComesBackWithItsAttemptsAndItsAdvert) {
  struct Case {
    const char* what;
    int opened;      // boxes opened before the game was left
    bool advert;     // the advert's attempts granted first
    int attempts;    // attempts when it comes back
    bool moreTries;  // the advert button offered again
  };
  for (const Case& c : {Case{"one box opened", 1, false, 2, false}, Case{"all free attempts spent", 3, false, 0, true},
                        Case{"into the advert's attempts", 4, true, 2, false}}) {
    SCOPED_TRACE(c.what);
    Open();
    for (int i = 0; i < c.opened; ++i) {
      if (i == 3 && c.advert) {
        moreTries->onClick.Invoke();
        ads->Pay();
      }
      OpenBox(i);
    }
    EXPECT_EQ(SaveManager::GetKey("ChestAttemptsLeft", -1), c.attempts) << "stored as it changes";
    screen->gameObject->SetActive(false);  // the game closed here
    Step();
    Open();
    EXPECT_EQ(manager->CurrentAttempts(), c.attempts);
    EXPECT_EQ(manager->IsShowingAds(), c.advert);
    EXPECT_EQ(Shown(moreTries), c.moreTries);
    EXPECT_EQ(Shown(next), c.attempts == 0);
    for (economy::LootBox* b : boxes) EXPECT_FALSE(b->IsOpening) << "the boxes are closed again";
    next->onClick.Invoke();
    EXPECT_FALSE(economy::LootBoxManager::HasUnfinishedGame()) << "left: the next chest game is a new one";
    screen->gameObject->SetActive(false);
    Step();
  }
  // A box tapped whose prize has not come yet when the game closes: its attempt comes back.
  Open();
  boxes[0]->Tap();
  Step();
  EXPECT_EQ(manager->CurrentAttempts(), 2);
  EXPECT_EQ(SaveManager::GetKey("ChestAttemptsLeft", -1), 3) << "kept until the prize is given";
  StepSeconds(1.6f);
  EXPECT_EQ(SaveManager::GetKey("ChestAttemptsLeft", -1), 2) << "spent with the prize given";
  boxes[1]->Tap();
  screen->gameObject->SetActive(false);
  Step();
  Open();
  EXPECT_EQ(manager->CurrentAttempts(), 2);
  next->onClick.Invoke();
  screen->gameObject->SetActive(false);
  Step();
  // A stored count no chest game can have starts a new game instead.
  for (int junk : {-4, 1000000}) {
    SaveManager::SetKey("ChestAttemptsLeft", junk);
    eng::LogCapture log;
    Open();
    EXPECT_EQ(manager->CurrentAttempts(), 3) << junk;
    EXPECT_TRUE(log.Contains("CHEST: stored ChestAttemptsLeft")) << junk;
    screen->gameObject->SetActive(false);
    Step();
  }
}

TEST_F(Chest, AnAdvertThatDoesNotPayGrantsNothingAndTheButtonStays) {
  Open();
  for (int i = 0; i < 3; ++i) OpenBox(i);
  for (bool failsToShow : {false, true}) {
    ads->rewardedReady = !failsToShow;
    moreTries->onClick.Invoke();
    ads->Skip();
    Step();
    EXPECT_EQ(manager->CurrentAttempts(), 0);
    EXPECT_FALSE(manager->IsShowingAds());
    EXPECT_TRUE(Shown(moreTries));
    EXPECT_TRUE(Shown(next)) << "the player can always go on";
  }
  // A reward that comes after the chest was left goes nowhere.
  ads->rewardedReady = true;
  moreTries->onClick.Invoke();
  screen->gameObject->SetActive(false);
  Step();
  ads->Pay();
  EXPECT_EQ(manager->CurrentAttempts(), 0);
}

TEST_F(Chest, ABoxOpensOnceAndNoOtherWhileItOpens) {
  Open();
  boxes[4]->Tap();
  boxes[4]->Tap();
  boxes[5]->Tap();
  EXPECT_EQ(manager->CurrentAttempts(), 2);
  EXPECT_FALSE(boxes[5]->IsOpening);
  StepSeconds(1.6f);
  boxes[4]->Tap();
  EXPECT_EQ(manager->CurrentAttempts(), 2) << "an opened box stays open for this chest game";
  EXPECT_EQ(SaveManager::GetKey("CountLootBoxOpening", 0), 1);
}

TEST_F(Chest, APressOnTheScreenTapsTheBoxUnderItOnlyWhileTheChestShows) {
  // Not shown yet: a press on a box does nothing.
  TouchBox(4);
  Step();
  TouchBox(4, eng::TouchPhase::ENDED);
  Step(2);
  EXPECT_FALSE(boxes[4]->IsOpening);

  Open();
  TouchBox(4);
  Step();
  TouchBox(4, eng::TouchPhase::ENDED);
  Step();
  EXPECT_TRUE(boxes[4]->IsOpening);
  StepSeconds(1.6f);
  // Two fingers in one frame: only the first counts, so one box opens.
  TouchBox(0, eng::TouchPhase::BEGAN, 0);
  TouchBox(2, eng::TouchPhase::BEGAN, 1);
  Step();
  EXPECT_EQ(boxes[0]->IsOpening + boxes[2]->IsOpening, 1);
  EXPECT_EQ(manager->CurrentAttempts(), 1);
}

TEST_F(Chest, ATapMeetsABoxWhereItsIdleBobHasCarriedIt) {
  // Nothing draws this world, so the boxes' animators hold their poses back; the tap's ray must
  // still meet box 4 where its animation has it. A level camera looks along the middle row, the
  // row's other boxes out of the way, just above where box 4's top was before it bobbed up.
  Open();
  for (int i : {3, 5}) boxes[static_cast<size_t>(i)]->transform->GetParent()->SetPosition({0.0f, 0.0f, 20.0f});
  eng::Animator* a = boxes[4]->GetAnimator();
  ASSERT_TRUE(a && a->IsInState("Idle"));
  const eng::AnimatorClip& idle = *a->GetController()->FindState("Idle")->clip;
  auto bob = [&] {
    eng::AnimatorPose pose;
    idle.Sample(pose, a->NormalizedTime() - std::floor(a->NormalizedTime()));
    return pose.Find("", eng::AnimatorChannelKind::POSITION)->value.y;
  };
  for (int i = 0; i < 600 && bob() < 0.06f; ++i) Step();
  ASSERT_GT(bob(), 0.06f);

  auto* hit = boxes[4]->GetComponent<eng::BoxCollider>();
  eng::Transform* t = boxes[4]->transform;
  const glm::vec3 top = t->TransformPoint(hit->center + glm::vec3(0.0f, hit->size.y * 0.5f + 0.02f, 0.0f));
  cam->transform->SetPosition(top + glm::vec3(-10.0f, 0.0f, 0.0f));
  cam->transform->LookAt(top);
  glm::vec3 s = cam->WorldToScreenPoint(top);
  world.GetSystem<eng::InputSystem>()->InjectTouch(0, eng::TouchPhase::BEGAN, glm::vec2(s));
  Step();
  EXPECT_TRUE(boxes[4]->IsOpening);
}

TEST_F(Chest, LosingFocusWhileABoxOpensFinishesTheOpeningAndKeepsThePrize) {
  SaveManager::SetKey("IsFirstChest", false);
  Open();
  auto* input = world.GetSystem<eng::InputSystem>();
  TouchBox(4);
  Step();
  input->InjectFocus(false);  // the finger is cancelled with the focus
  StepSeconds(0.5f);
  input->InjectFocus(true);
  StepSeconds(1.5f);
  EXPECT_FALSE(manager->IsBlock()) << "the chest takes taps again";
  EXPECT_EQ(SaveManager::GetKey("CountLootBoxOpening", 0), 1);
  EXPECT_TRUE(boxes[4]->gold->ActiveSelf() || boxes[4]->domino->ActiveSelf()) << "its prize shows";
  EXPECT_EQ(manager->CurrentAttempts(), 2);
  OpenBox(0);
  EXPECT_EQ(manager->CurrentAttempts(), 1);
}

TEST_F(Chest, TheFirstBoxEverHoldsASkinOfTheRangeOwnedButNotSelected) {
  int newSkins = 0;
  manager->NewSkinEvent.Subscribe([&] { ++newSkins; });
  Open();
  OpenBox(0);
  EXPECT_EQ(newSkins, 1);
  EXPECT_EQ(Owned(), 1);
  int won = -1;
  for (int i = 0; i < SKINS; ++i)
    if (SaveManager::GetKey(fmt::format("ShopBall{0}", i), 0) == 1) won = i;
  EXPECT_GE(won, FIRST);
  EXPECT_LT(won, LAST);
  EXPECT_FALSE(SaveManager::GetKey("IsFirstChest", true));
  EXPECT_EQ(SaveManager::GetKey("IndexSelectedBall", 0), 0);
  EXPECT_TRUE(boxes[0]->domino->ActiveSelf()) << "the skin stands on the box";
  EXPECT_EQ(boxes[0]->domino->GetComponent<eng::MeshFilter>()->mesh, shop->itemsBalls[static_cast<size_t>(won)]->mesh);
  EXPECT_FALSE(boxes[0]->gold->ActiveSelf());
  // A skin won is heard and felt, once each.
  EXPECT_EQ(PlayedCount("newObject"), 1);
  const std::vector<std::string> felt = Vibrations();
  EXPECT_EQ(std::count(felt.begin(), felt.end(), "VibrateOneShot"), 1) << testing::PrintToString(felt);
}

TEST_F(Chest, TheFirstBoxWithTheWholeRangeOwnedShowsCoinsAndGivesNothing) {
  OwnRange();
  const int money = SaveManager::GetKey("Money", 0);
  Open();
  OpenBox(0);
  StepSeconds(2.0f);
  EXPECT_TRUE(boxes[0]->gold->ActiveSelf());
  EXPECT_EQ(SaveManager::GetKey("Money", 0), money);
  EXPECT_FALSE(SaveManager::GetKey("IsFirstChest", true));
}

// Later boxes over many seeds: money in [50, 100), a skin about 5 times in 100, never one already
// owned while a closed one exists, and only money once the range is owned.
TEST_F(Chest, TheDrawGivesMoneyInItsRangeOrAClosedSkinAtItsRate) {
  SaveManager::SetKey("IsFirstChest", false);
  struct Case {
    bool rangeOwned;
    int draws;
  };
  for (Case c : {Case{false, 2000}, Case{true, 500}}) {
    SCOPED_TRACE(c.rangeOwned ? "range owned" : "range closed");
    for (int k = FIRST; k < LAST; ++k) SaveManager::DeleteKey(fmt::format("ShopBall{0}", k));
    if (c.rangeOwned) OwnRange();
    int skins = 0;
    std::set<int> amounts;
    for (int i = 0; i < c.draws; ++i) {
      eng::Random::Seed(static_cast<uint64_t>(1000 + i));
      const int ownedBefore = Owned();
      const content::ItemBall* prize = manager->GetReward();
      if (prize) {
        ++skins;
        EXPECT_EQ(Owned(), ownedBefore + 1) << "a skin drawn is one that was closed";
        if (Owned() == LAST - FIRST) {  // all won: close them again to keep drawing
          for (int k = FIRST; k < LAST; ++k) SaveManager::DeleteKey(fmt::format("ShopBall{0}", k));
        }
      } else {
        amounts.insert(manager->LastRewardMoney());
      }
    }
    if (c.rangeOwned) {
      EXPECT_EQ(skins, 0);
    } else {
      EXPECT_GT(skins, c.draws * 2 / 100);
      EXPECT_LT(skins, c.draws * 9 / 100);
    }
    ASSERT_FALSE(amounts.empty());
    EXPECT_GE(*amounts.begin(), 50);
    EXPECT_LE(*amounts.rbegin(), 99);
    EXPECT_GT(amounts.size(), 40u) << "the whole range comes up";
  }
}

TEST_F(Chest, TheBoxesFlyInOneAfterAnotherAndLandFacingTheCamera) {
  screen->gameObject->SetActive(true);
  Step();
  eng::Transform* first = &show->boxes[0]->transform;
  eng::Transform* last = &show->boxes[BOXES - 1]->transform;
  StepSeconds(0.62f);
  EXPECT_GT(last->GetLocalScale().x, 0.0f);
  EXPECT_LT(last->GetLocalScale().x, first->GetLocalScale().x) << "staggered";
  StepSeconds(1.0f);
  for (size_t i = 0; i < show->boxes.size(); ++i) {
    eng::Transform* t = &show->boxes[i]->transform;
    EXPECT_NEAR(t->GetLocalScale().x, show->fanishScale, 1e-4f);
    EXPECT_LT(glm::distance(t->GetPosition(), show->RestPosition(i)), 1e-3f);
    EXPECT_NEAR(std::abs(t->GetEulerAngles().y), 180.0f, 0.5f);
  }
}

}  // namespace
}  // namespace economytest
