/*
 * Drives UIDefaultAnimation directly and checks how fades start, advance and end. A test requests
 * a fade on a hidden element, steps the world in fixed frames, then reads the element's alpha and
 * active flag and the list of running fades. Fades share one lock, the main canvas group's
 * interactable flag: a request clears it and a finished or dropped fade sets it again. Durations
 * come from the manager, so a test sets them before its request.
 */
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "ui_fixture.h"

namespace uitest {
namespace {
using Type = UIManager::EnTypeUI;

// The main screen is already up, so the fades a test starts are the only ones running.
class DefaultAnimation : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Boot();
  }
};

// The element is built without a canvas group, so the fade has to add one and start it at alpha 0
// before the first frame runs.
TEST_F(DefaultAnimation, AFadeInAddsAMissingGroupAndEndsAfterItsDurationOfRealTime) {
  eng::GameObject* panel = Element("Panel", false);
  int called = 0;
  fades->AddProcess(panel, true, Type::SCREEN, [&called] { ++called; });
  auto* group = panel->GetComponent<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(main->interactable);
  Step(11);  // 11/60 s: not there yet
  EXPECT_GT(group->alpha, 0.5f);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_EQ(called, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(main->interactable);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(fades->Processes().empty());
}

// Three different durations make a mix-up between the types visible.
TEST_F(DefaultAnimation, TheDurationIsTheManagersForTheTypeAtTheRequest) {
  manager->timeAnimationScreen = 0.1f;
  manager->timeAnimationWindow = 0.3f;
  manager->timeAnimationNotification = 0.5f;
  const struct {
    Type type;
    float seconds;
  } cases[] = {{Type::SCREEN, 0.1f}, {Type::WINDOW, 0.3f}, {Type::NOTIFICATION, 0.5f}};
  for (const auto& c : cases) {
    eng::GameObject* e = Element("E");
    fades->AddProcess(e, true, c.type);
    // StepSeconds adds two frames, so two are taken off here: for 0.1 s that is 4 + 2 = 6 frames,
    // exactly the nominal time, and the fade is still just short of its end.
    StepSeconds(c.seconds - 2 * DT);
    EXPECT_LT(Alpha(e), 1.0f) << c.seconds;
    StepSeconds(2 * DT);
    EXPECT_EQ(Alpha(e), 1.0f) << c.seconds;
  }
}

TEST_F(DefaultAnimation, FadesAdvanceOnRealTimeWhenTheTimeScaleIsZero) {
  eng::Time::timeScale = 0.0f;
  eng::GameObject* e = Element("E");
  fades->AddProcess(e, true, Type::WINDOW);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(e));
  fades->AddProcess(e, false, Type::WINDOW);
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(e));
}

// The second request is neither queued nor swapped in: the list stays at one entry and the element
// ends up shown.
TEST_F(DefaultAnimation, AFadeOutDuringAFadeInIsIgnored) {
  eng::GameObject* e = Element("E");
  fades->AddProcess(e, true, Type::SCREEN);
  Step(4);
  fades->AddProcess(e, false, Type::SCREEN);
  EXPECT_EQ(fades->Processes().size(), 1u);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(e));
}

// A fade-in starts only from alpha 0 and a fade-out only from alpha 1, so a group at 0.5 starts
// neither.
TEST_F(DefaultAnimation, OfNecessityFadesOnlyFromTheFarEnd) {
  const struct {
    bool hasGroup;
    float alpha;
    bool fadeIn;
    bool starts;
  } cases[] = {
      {true, 0.5f, false, false}, {true, 0.5f, true, false}, {true, 1.0f, false, true}, {true, 0.0f, true, true},
      {true, 1.0f, true, false},  {true, 0.0f, false, false}, {false, 0.0f, true, true}, {false, 0.0f, false, false},
  };
  for (const auto& c : cases) {
    eng::GameObject* e = Element("E", c.hasGroup);
    if (c.hasGroup) e->GetComponent<eng::CanvasGroup>()->alpha = c.alpha;
    fades->AddProcessOfNecessity(e, c.fadeIn, Type::SCREEN);
    EXPECT_EQ(fades->IsFading(e), c.starts) << "group " << c.hasGroup << " alpha " << c.alpha << " in " << c.fadeIn;
    if (!c.hasGroup) {
      // Alpha gives -1 for an element without a group, so 0 also proves that one was added, even
      // in the last case, where no fade starts.
      EXPECT_EQ(Alpha(e), 0.0f) << "a new group counts as hidden";
    }
    StepSeconds(0.2f);
  }
}

TEST_F(DefaultAnimation, AFadeStartedByACompletionRunsInTheSamePass) {
  eng::GameObject* first = Element("First");
  eng::GameObject* second = Element("Second");
  fades->AddProcess(first, true, Type::SCREEN, [&] { fades->AddProcess(second, true, Type::SCREEN); });
  while (!Shown(first)) Step();
  ASSERT_EQ(fades->Processes().size(), 1u);
  // No step follows the one that showed the first element, so progress above zero means the second
  // fade already advanced in the frame that added it.
  EXPECT_GT(fades->Processes().front()->Progress(), 0.0f);
}

// The lock is a flag, not a count: the quick fade releases it although the slow one, 60 frames
// long, has run for only 14.
TEST_F(DefaultAnimation, AnyCompletingFadeUnlocksTheInterface) {
  eng::GameObject* quick = Element("Quick");
  eng::GameObject* slow = Element("Slow");
  fades->AddProcess(quick, true, Type::SCREEN);
  manager->timeAnimationWindow = 1.0f;
  fades->AddProcess(slow, true, Type::WINDOW);
  StepSeconds(0.2f);
  EXPECT_TRUE(main->interactable);
  EXPECT_TRUE(fades->IsFading(slow));
}

// Without the unlock, a destroyed element would leave the interface unresponsive, since its fade
// can no longer complete. The callback is dropped with it.
TEST_F(DefaultAnimation, AnElementDestroyedMidFadeIsDroppedAndUnlocksTheInterface) {
  eng::GameObject* e = Element("E");
  bool called = false;
  fades->AddProcess(e, true, Type::SCREEN, [&called] { called = true; });
  Step(2);
  eng::Destroy(e);
  Step(2);
  EXPECT_TRUE(fades->Processes().empty());
  EXPECT_TRUE(main->interactable);
  EXPECT_FALSE(called);
}

TEST_F(DefaultAnimation, AZeroDurationEndsOnTheSecondFrame) {
  manager->timeAnimationScreen = 0.0f;
  eng::GameObject* e = Element("E");
  fades->AddProcess(e, true, Type::SCREEN);
  Step(2);
  EXPECT_TRUE(Shown(e));
}

}  // namespace
}  // namespace uitest
