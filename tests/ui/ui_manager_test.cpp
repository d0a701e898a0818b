/*
 * Checks UIManager through its static calls: screen changes, the window stack with its blackout,
 * the shared background and the notification. A call changes the manager's state and starts fades
 * at once, so tests check events, locks and fade directions right after it, then step the world
 * and check which elements are shown or gone. Boot comes first in the fixture tests, because the
 * manager opens the main screen on its first frame; listeners and settings that concern that
 * opening are put in place before it.
 */
#include "engine/core/log.h"
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "ui/screen_background.h"
#include "ui_fixture.h"

namespace uitest {
namespace {
using Show = UIManager::ElementState::EnTypeShow;

class UIManagerTest : public ScreensTest {
 protected:
  // Tells a fade-out from a fade-in or no fade at all. Finished entries and those whose group no
  // longer exists are passed over, and the first live entry for the element decides.
  bool FadingOut(const eng::GameObject* _go) const {
    for (const auto& p : fades->Processes())
      if (!p->IsDone() && p->localGroup && p->localGroup->gameObject == _go) return !p->IsFadeIn();
    return false;
  }
};

TEST_F(UIManagerTest, OpensOnTheMainScreenWithItsBarStates) {
  std::vector<std::string> raised;
  // A missing state is recorded as "show" too, so only an explicit HIDE reads as "hide". The name
  // is captured by value because the inner listener outlives the call that made it.
  auto record = [&raised](const char* _name) {
    return [&raised, _name](UIManager::State _s) {
      raised.push_back(std::string(_name) + (_s && _s->ShowType == Show::HIDE ? " hide" : " show"));
    };
  };
  // Subscribed before Boot, since the opening events are raised during its first frame.
  manager->OnChangeViewBack.Subscribe(record("back"));
  manager->OnChangeViewMoney.Subscribe(record("money"));
  manager->OnChangeViewSettings.Subscribe(record("settings"));
  manager->ChangeView.Subscribe([&raised] { raised.push_back("view"); });
  Boot();
  EXPECT_TRUE(Shown(mainScreen));
  EXPECT_TRUE(UIManager::IsSelectedMainScreen());
  // Settings before money, unlike the order of the arguments.
  EXPECT_EQ(raised, (std::vector<std::string>{"back hide", "settings show", "money hide", "view"}));
}

TEST_F(UIManagerTest, AScreenChangeFadesTheOldOneOutAndTheNewOneInThenRunsTheCallback) {
  Boot();
  eng::GameObject* shop = Element("Shop");
  int called = 0;
  UIManager::State money;
  manager->OnChangeViewMoney.Subscribe([&money](UIManager::State _s) { money = _s; });
  // Filled in after subscribing, so that a null afterwards can only come from the listener having
  // been called with no state.
  money = std::make_shared<UIManager::ElementState>();
  UIManager::ShowScreen(shop, nullptr, nullptr, nullptr, [&called] { ++called; });
  EXPECT_EQ(money, nullptr) << "no state passed: listeners get none (the money bar hides)";
  EXPECT_FALSE(main->interactable) << "the interface is locked while the transition runs";
  EXPECT_EQ(called, 0);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(shop));
  EXPECT_TRUE(Gone(mainScreen));
  EXPECT_TRUE(main->interactable);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(UIManager::IsSelectedMainScreen());
  EXPECT_EQ(manager->CurrentScreen.Get(), shop);
}

// The old and the new screen are the same object here, so a plain fade-out of the old one would
// hide the screen being asked for. The callback still runs once.
TEST_F(UIManagerTest, ShowingTheCurrentScreenAgainKeepsItOnScreen) {
  Boot();
  int called = 0;
  UIManager::ShowScreen(mainScreen, nullptr, nullptr, nullptr, [&called] { ++called; });
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(mainScreen));
  EXPECT_EQ(called, 1);
}

TEST_F(UIManagerTest, TheSharedBackgroundFollowsTheScreensThatAskForIt) {
  Boot();
  EXPECT_TRUE(Gone(background)) << "the main screen has no background";
  eng::GameObject* shop = Element("Shop");
  auto* look = shop->AddComponent<Lumo::UI::ScreenBackground>();
  look->color = eng::Color(0.2f, 0.4f, 0.6f, 1.0f);
  UIManager::ShowScreen(shop, nullptr, nullptr, nullptr, nullptr);
  // The colour is taken over in the call itself, before the background has faded in.
  EXPECT_EQ(background->GetComponent<eng::Image>()->color, look->color);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(background));

  // Back without a background: it fades out from fully opaque; caught mid-fade, a screen that
  // wants it starts no new fade and the fade-out runs on.
  UIManager::BackToMainScreen();
  EXPECT_TRUE(FadingOut(background));
  // Three frames leave the fade-out part way, with the background neither opaque nor transparent.
  Step(3);
  UIManager::ShowScreen(shop, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(FadingOut(background));
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(background));
}

TEST_F(UIManagerTest, EachNewWindowReplaysTheBlackoutFromTransparentAndClosingWalksBackDown) {
  Boot();
  eng::GameObject* a = Element("A");
  eng::GameObject* b = Element("B");
  // Counted from after Boot, so the opening of the main screen is left out: two windows shown and
  // two closed make the 4 expected below.
  int views = 0;
  manager->ChangeView.Subscribe([&views] { ++views; });

  UIManager::ShowWindow(a);
  EXPECT_TRUE(blackout->ActiveSelf());
  EXPECT_EQ(Alpha(blackout), 0.0f);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(blackout));

  UIManager::ShowWindow(b);
  EXPECT_EQ(Alpha(blackout), 0.0f) << "the blackout fades in again, from transparent";
  StepSeconds(0.2f);
  // The window underneath is hidden but keeps its place in the stack, which is why the count is 2
  // and closing B can bring it back.
  EXPECT_TRUE(Gone(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(Shown(blackout));
  EXPECT_EQ(manager->GetCountWindowInStack(), 2);

  UIManager::HideWindow();
  EXPECT_FALSE(fades->IsFading(blackout)) << "a window is still open: the blackout stays";
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(b));
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(blackout));

  UIManager::HideWindow();
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(a));
  EXPECT_TRUE(Gone(blackout));
  EXPECT_EQ(manager->GetCountWindowInStack(), 0);
  EXPECT_EQ(views, 4);

  // With the stack empty both calls must do nothing: no event, and no fade of a blackout that is
  // already gone.
  UIManager::HideWindow();
  UIManager::HideAllWindows();
  EXPECT_EQ(views, 4) << "closing with none open raises nothing";
  EXPECT_TRUE(fades->Processes().empty());
}

TEST_F(UIManagerTest, HideAllWindowsAnimatesOnlyTheTopOne) {
  Boot();
  std::vector<eng::GameObject*> open = {Element("A"), Element("B"), Element("C")};
  for (eng::GameObject* w : open) {
    UIManager::ShowWindow(w);
    // Each window finishes its fade before the next opens, so by the end A and B are already
    // hidden and only C is on screen.
    StepSeconds(0.2f);
  }
  ASSERT_EQ(manager->GetCountWindowInStack(), 3);
  UIManager::HideAllWindows();
  EXPECT_EQ(manager->GetCountWindowInStack(), 0);
  // Checked before a frame runs, while the fades have only been requested. The lower windows are
  // already hidden, so fading them would make them flash up.
  EXPECT_FALSE(fades->IsFading(open[0]));
  EXPECT_FALSE(fades->IsFading(open[1]));
  EXPECT_TRUE(FadingOut(open[2]));
  EXPECT_TRUE(FadingOut(blackout));
  StepSeconds(0.2f);
  for (eng::GameObject* w : open) EXPECT_TRUE(Gone(w)) << w->name;
  EXPECT_TRUE(Gone(blackout));
}

// Windows and screens are tracked separately: changing the screen beneath neither closes a window
// nor fades the blackout.
TEST_F(UIManagerTest, AScreenChangeLeavesOpenWindowsAndTheBlackoutInPlace) {
  Boot();
  eng::GameObject* a = Element("A");
  UIManager::ShowWindow(a);
  StepSeconds(0.2f);
  UIManager::ShowScreen(Element("Shop"), nullptr, nullptr, nullptr, nullptr);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(blackout));
  EXPECT_EQ(manager->GetCountWindowInStack(), 1);
}

TEST_F(UIManagerTest, ASecondNotificationDoesNotExtendTheFirstOnesTimer) {
  manager->timeNotification = 1.0f;
  Boot();
  eng::GameObject* note = notification->gameObject;
  UIManager::ShowNotification("one");
  // The value -1 means no hide was seen; if the loop runs out at 150 frames, it fails the range
  // check below.
  int frame = 0, hideStarted = -1;
  for (; frame < 150 && hideStarted < 0; ++frame) {
    // The second message comes half way through the first one's second. If it restarted the timer,
    // the hide would start near frame 91 instead of 61.
    if (frame == 30) UIManager::ShowNotification("two");
    Step();
    // The step for this index has already run, so the number of frames elapsed is one more than
    // the index.
    if (FadingOut(note)) hideStarted = frame + 1;
  }
  EXPECT_EQ(notification->textView->text, "two");
  EXPECT_EQ(manager->lastNotification, "two");
  // One second after the first: 60 frames, not 90.
  EXPECT_NEAR(hideStarted, 61, 1);
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(note));
}

// The main screen is already the current one here, so the call has to dismiss the notification
// even when there is no screen to leave, and must keep the main screen up.
TEST_F(UIManagerTest, BackToMainScreenHidesAVisibleNotificationAtOnce) {
  Boot();
  eng::GameObject* note = notification->gameObject;
  UIManager::ShowNotification("Strike!");
  StepSeconds(0.2f);
  ASSERT_TRUE(Shown(note));
  UIManager::BackToMainScreen();
  EXPECT_TRUE(FadingOut(note));
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(note));
  EXPECT_TRUE(Shown(mainScreen));
}

// The widget is removed before the first frame, so the manager never runs with one. The message is
// not remembered either.
TEST_F(UIManagerTest, WithoutANotificationWidgetNotificationsAreSkipped) {
  manager->notification = nullptr;
  Boot();
  UIManager::ShowNotification("nobody sees this");
  UIManager::HideNotification();
  EXPECT_TRUE(fades->Processes().empty());
  EXPECT_EQ(manager->lastNotification, "");
}

TEST_F(UIManagerTest, FadesRunInRealTimeWhileTheGameIsPaused) {
  Boot();
  eng::Time::timeScale = 0.0f;
  eng::GameObject* a = Element("A");
  UIManager::ShowWindow(a);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(blackout));
  // The unlock depends on the fades finishing, so a paused game would stay locked if they followed
  // the scaled clock.
  EXPECT_TRUE(main->interactable);
}

TEST_F(UIManagerTest, MissingElementsAreReportedNotFollowed) {
  Boot();
  // Has to exist before the calls, since it collects what is logged while it is alive.
  eng::LogCapture log;
  UIManager::ShowScreen(nullptr, nullptr, nullptr, nullptr, nullptr);
  UIManager::ShowWindow(nullptr);
  EXPECT_EQ(manager->CurrentScreen.Get(), mainScreen);
  EXPECT_EQ(manager->GetCountWindowInStack(), 0);
  EXPECT_TRUE(log.Contains("UI: ShowScreen without a screen"));
  EXPECT_TRUE(log.Contains("UI: ShowWindow without a window"));
}

TEST_F(UIManagerTest, ADestroyedWindowLeavesTheStack) {
  Boot();
  eng::GameObject* a = Element("A");
  eng::GameObject* b = Element("B");
  UIManager::ShowWindow(a);
  StepSeconds(0.2f);
  UIManager::ShowWindow(b);
  StepSeconds(0.2f);
  // A lies under B and is hidden at this point, so its entry has to go from the middle of a live
  // stack, not through HideWindow.
  eng::Destroy(a);
  Step();
  EXPECT_EQ(manager->GetCountWindowInStack(), 1);
  // With A's entry gone, closing B empties the stack, so the blackout fades out instead of staying
  // for a window that no longer exists.
  UIManager::HideWindow();
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(b));
  EXPECT_TRUE(Gone(blackout)) << "the destroyed window was not shown again; nothing is left open";
}

// Needs no world or manager, so it is a plain test. Each setter returns the record it was called
// on, not a copy, and changes its own field only.
TEST(ElementState, SettersChainOnTheSameRecord) {
  auto state = std::make_shared<UIManager::ElementState>();
  EXPECT_EQ(state->ShowType, Show::SHOW);
  EXPECT_EQ(state->ColorElement, eng::Color::White());
  auto same = state->SetShow(Show::CUSTOM)->SetColor(eng::Color::Black())->SetSprite(nullptr);
  EXPECT_EQ(same, state);
  EXPECT_EQ(state->ShowType, Show::CUSTOM);
  EXPECT_EQ(state->ColorElement, eng::Color::Black());
}

}  // namespace
}  // namespace uitest
