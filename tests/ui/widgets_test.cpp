/*
 * Checks small UI components by their effects: a notification's icons, a screen's background
 * image, a window's close button and the anchors fitted to a phone's safe area. The tests built on
 * ScreensTest add components to its objects and wire their fields by hand, while the safe area
 * tests step a bare world of their own. The close button tests pin down an order of events by
 * letting a listener record the state it sees. The safe area tests change settings that outlive a
 * world, so their fixture puts them back after each test.
 */
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "ui/notch_client.h"
#include "ui/screen_background.h"
#include "ui/utilit_close_window.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Widgets = ScreensTest;

TEST_F(Widgets, TheNotificationShowsItsIconOnEveryIconImageOrHidesThemAll) {
  std::vector<eng::Image*> icons;
  // Two images, so that code handling just the first one would fail.
  for (int i = 0; i < 2; ++i) {
    icons.push_back(eng::GameObject::Create("Icon", &notification->gameObject->transform)->AddComponent<eng::Image>());
    notification->iconsViews.push_back(icons.back());
  }
  eng::Sprite star;
  notification->SetText("Strike!", &star);
  EXPECT_EQ(notification->textView->text, "Strike!");
  for (eng::Image* i : icons) {
    EXPECT_TRUE(i->gameObject->ActiveSelf());
    EXPECT_EQ(i->sprite, &star);
  }
  // A null sprite must also clear the old one, so that a hidden image does not keep the address of
  // the local star.
  notification->SetText("Fail", nullptr);
  for (eng::Image* i : icons) {
    EXPECT_FALSE(i->gameObject->ActiveSelf());
    EXPECT_EQ(i->sprite, nullptr);
  }
}

TEST_F(Widgets, AScreenBackgroundPaintsTheSharedImage) {
  eng::Sprite art;
  auto* look = Element("Shop")->AddComponent<Lumo::UI::ScreenBackground>();
  look->sprite = &art;
  // Different channel values make a swapped channel show up in the comparison.
  look->color = eng::Color(0.1f, 0.2f, 0.3f, 1.0f);
  look->SetBackground(background);
  auto* image = background->GetComponent<eng::Image>();
  EXPECT_EQ(image->sprite, &art);
  EXPECT_EQ(image->color, look->color);
}

class CloseButton : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    audio = eng::GameObject::Create("Audio")->AddComponent<Lumo::Audio::AudioManager>();
    audio->tapButton = eng::AudioClip::FromMono("tap", std::vector<float>(441, 0.1f));
    window = Element("Window");
    closer = window->AddComponent<Lumo::UI::UtilitCloseWindow>();
    button = eng::GameObject::Create("Close", &window->transform)->AddComponent<eng::Button>();
    closer->buttonCloseWindow = button;
    // The listener runs in the middle of the tap, so its text shows what has happened by then:
    // sounds started and windows still in the stack.
    closer->closeEvent.AddListener([this] {
      order.push_back("event, sounds " + std::to_string(audio->soundEffects.size()) + ", windows " +
                      std::to_string(manager->GetCountWindowInStack()));
    });
    Boot();
  }
  Lumo::Audio::AudioManager* audio = nullptr;
  eng::GameObject* window = nullptr;
  Lumo::UI::UtilitCloseWindow* closer = nullptr;
  eng::Button* button = nullptr;
  std::vector<std::string> order;
};

TEST_F(CloseButton, ATapPlaysTheTapSoundRunsTheListenersThenClosesTheTopWindow) {
  UIManager::ShowWindow(window);
  StepSeconds(0.2f);
  button->onClick.Invoke();
  // One sound and one window at this moment mean the sound came before the listeners and the
  // closing after them.
  EXPECT_EQ(order, (std::vector<std::string>{"event, sounds 1, windows 1"}));
  // The stack is empty as soon as the tap returns; the window object gets 0.2 s more before it
  // must be gone.
  EXPECT_EQ(manager->GetCountWindowInStack(), 0);
  StepSeconds(0.2f);
  EXPECT_TRUE(Gone(window));
}

TEST_F(CloseButton, WithNoWindowOpenOnlyTheSoundAndTheListenersRun) {
  window->SetActive(true);  // on screen without being opened as a window
  Step();
  int views = 0;
  manager->ChangeView.Subscribe([&views] { ++views; });
  button->onClick.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"event, sounds 1, windows 0"}));
  EXPECT_EQ(views, 0);
}

// The safe area's top edge on phones whose reported area still runs under the status bar.
class SafeArea : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::Device::ResetSettings();
    eng::Screen::safeAreaOverridden = false;
    eng::Screen::SetSize(540, 960);
  }
  eng::World world;
};

TEST_F(SafeArea, TheTopAnchorShrinksOnlyOnApiLevels26And27) {
  // The Linux row has 27 in its version text too, yet expects 1.0: the number may count only as an
  // Android API level.
  const struct {
    eng::RuntimePlatform platform;
    const char* os;
    float top;
  } cases[] = {
      {eng::RuntimePlatform::ANDROID, "Android OS 8.0.0 / API-26 (OPR6)", 0.95f},
      {eng::RuntimePlatform::ANDROID, "Android OS 8.1.0 / API-27 (OPM1)", 0.95f},
      {eng::RuntimePlatform::ANDROID, "Android OS 9 / API-28 (PPR1)", 1.0f},
      {eng::RuntimePlatform::LINUX, "Linux 6.1.0-27-amd64 x86_64", 1.0f},
  };
  eng::Screen::SetSize(1080, 2160);
  for (const auto& c : cases) {
    eng::Device::OverridePlatform(c.platform);
    eng::Device::OverrideOperatingSystem(c.os);
    auto* go = eng::GameObject::Create("Panel");
    auto* rect = go->AddComponent<eng::UIRect>();
    // Non-zero, so that a reset of the offsets would be noticed.
    rect->anchoredPosition = {5, 7};
    go->AddComponent<Lumo::Notch::NotchClient>();
    world.Step(DT);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f)) << c.os;
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f) << c.os;
    EXPECT_FLOAT_EQ(rect->anchorMax.y, c.top) << c.os;
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(5, 7)) << "offsets are left alone";
  }
}

TEST_F(SafeArea, ANotchedScreenAnchorsToTheReportedArea) {
  eng::Screen::safeAreaOverridden = true;
  eng::Screen::safeArea = {0, 60, 1080, 2000};
  eng::Screen::SetSize(1080, 2160);
  glm::vec2 lo, hi;
  ASSERT_TRUE(Lumo::Notch::NotchClient::SafeAnchors(eng::Screen::safeArea, 1080, 2160, 27, lo, hi));
  EXPECT_FLOAT_EQ(lo.y, 60.0f / 2160.0f);
  // Only the top edge shrinks: the area ends at 60 + 2000 = 2060, and 0.95 * 2060 / 2160 is about
  // 0.906.
  EXPECT_FLOAT_EQ(hi.y, 0.95f * 2060.0f / 2160.0f);
  // A 0 x 0 screen leaves no size to divide by, so the call must return false.
  EXPECT_FALSE(Lumo::Notch::NotchClient::SafeAnchors(eng::Screen::safeArea, 0, 0, 27, lo, hi));
}

}  // namespace
}  // namespace uitest
