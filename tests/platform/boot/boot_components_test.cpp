// The boot utilities: the loading screen's displayed progress, the keep-awake switch, the
// frame-time overlay, the screenshot key and the restart button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/boot/dont_sleep_mode.h"
#include "platform/boot/fps_display.h"
#include "platform/boot/screen_shot.h"
#include "platform/boot/start_loading_screen.h"
#include "platform/boot/utilitie_restart.h"

namespace {

using ::testing::ElementsAre;
// These tests drive the boot components frame by frame in a headless world and check what each one
// leaves behind: a label, a scene name, a device setting or a screenshot request. The fixture
// registers one scene, "Game", whose builder counts its runs, so a test can tell a first load from
// a reload or a double build. A test creates its component, sets the fields, then calls Step,
// since the effects appear only once frames have run. Every frame lasts DT, which makes the
// smoothing and the percentages exact enough to compare.
constexpr float DT = 1.0f / 60.0f;

class BootComponents : public ::testing::Test {
 protected:
  // Device settings are static and outlive a test, so they are reset on both sides of each one.
  void SetUp() override {
    eng::Device::ResetSettings();
    world.RegisterScene("Game", [this] {
      ++gameBuilds;
      eng::GameObject::Create("GameRoot");
    });
  }
  // The screen size is static too; the overlay test changes it, and 540 by 960 is put back for
  // whichever test runs next.
  void TearDown() override {
    eng::Device::ResetSettings();
    eng::Screen::SetSize(540, 960);
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }
  // Builds the loader with its label and bar as children, all wired before the first frame. The
  // fallback is "Game" whatever _next names, so an unknown _next still ends in a scene the fixture
  // registered.
  platform::StartLoadingScreen* AddLoadingScreen(const std::string& _next) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Loader");
    auto* screen = go->AddComponent<platform::StartLoadingScreen>();
    percent = eng::GameObject::Create("Percent", &go->transform)->AddComponent<eng::Text>();
    bar = eng::GameObject::Create("Bar", &go->transform)->AddComponent<eng::Image>();
    screen->progress = eng::Ref<eng::Text>(percent);
    screen->bar = eng::Ref<eng::Image>(bar);
    screen->nextSceneName = _next;
    screen->fallbackSceneName = "Game";
    return screen;
  }

  eng::World world;
  int gameBuilds = 0;
  eng::Text* percent = nullptr;
  eng::Image* bar = nullptr;
};

TEST_F(BootComponents, TheDisplayedProgressClimbsATenthAFrameTowardTheReportedOne) {
  world.asyncLoadFrames = 2;  // 0.45, then 0.9
  platform::StartLoadingScreen* screen = AddLoadingScreen("Game");
  Step(2);  // the first frame waits; the second starts the load
  ASSERT_TRUE(screen->Operation());
  // Unheld, the load switches scenes within six frames, as the test without text or bar shows. The
  // eleven frames read below would then outlast the loader and its label.
  screen->Operation()->allowSceneActivation = false;  // hold it at 0.9
  std::vector<std::string> texts;
  for (int i = 0; i < 11; ++i) {
    Step();
    texts.push_back(percent->text);
  }
  // Nine steps of a tenth lead from 0 to the held 0.9; the last two frames show that the display
  // stops there and does not run past the target.
  EXPECT_THAT(texts, ElementsAre("10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "90%", "90%"));
  EXPECT_FLOAT_EQ(screen->targetValueProgress, 0.9f);
  EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-5f);
  EXPECT_EQ(gameBuilds, 0);
  screen->Operation()->allowSceneActivation = true;
  Step();
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
  EXPECT_EQ(gameBuilds, 1);
}

TEST_F(BootComponents, ThePercentageIsTruncatedNotRounded) {
  struct Case {
    float progress;
    const char* text;
  };
  // 0.999 is the telling case: rounding would show 100% before the load is done.
  for (const Case& c : {Case{0.0f, "0%"}, Case{0.999f, "99%"}, Case{0.105f, "10%"}, Case{1.0f, "100%"}})
    EXPECT_EQ(platform::StartLoadingScreen::FormatPercent(c.progress), c.text) << c.progress;
}

TEST_F(BootComponents, WithoutTextOrBarTheLoadStillSwitchesScenes) {
  world.asyncLoadFrames = 2;
  platform::StartLoadingScreen* screen = AddLoadingScreen("Game");
  // Both are cleared before the first Step, so the screen runs its whole life without them.
  screen->progress = nullptr;
  screen->bar = nullptr;
  Step(6);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
}

TEST_F(BootComponents, AMissingSceneNameFallsBackToTheGameSceneBuiltDirectly) {
  eng::LogCapture log;
  AddLoadingScreen("Nowhere");
  Step(3);
  EXPECT_TRUE(log.Contains("BOOT: no scene named 'Nowhere' to load; building 'Game' directly"));
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
  // One build only: the fallback must not build the scene a second time.
  EXPECT_EQ(gameBuilds, 1);
}

TEST_F(BootComponents, KeepAwakeSetsTheNeverSleepTimeout) {
  {
    eng::BuildScope scope;
    eng::GameObject::Create("Awake")->AddComponent<platform::DontSleepMode>();
  }
  Step();
  EXPECT_EQ(eng::Device::SleepTimeout(), eng::Device::NEVER_SLEEP);
}

TEST_F(BootComponents, TheOverlayLabelIsTwoPercentOfTheScreenHeight) {
  struct Case {
    int width, height;
    float expected;
  };
  // Two percent with the fraction cut off: 1080 gives 21.6 and so 21, where rounding would give
  // 22; 960 gives 19.2 and 1920 gives 38.4. The first and last cases swap width and height, which
  // shows that the height alone sets the size.
  for (const Case& c : {Case{1920, 1080, 21.0f}, Case{540, 960, 19.0f}, Case{1080, 1920, 38.0f}}) {
    eng::Screen::SetSize(c.width, c.height);
    platform::FPSDisplay* fps = nullptr;
    {
      eng::BuildScope scope;
      fps = eng::GameObject::Create("Fps")->AddComponent<platform::FPSDisplay>();
    }
    Step();
    EXPECT_EQ(fps->rect.height, c.expected) << c.height;
    EXPECT_EQ(fps->style.fontSize, c.expected) << c.height;
    EXPECT_EQ(fps->rect.width, static_cast<float>(c.width));
    EXPECT_EQ(fps->style.alignment, eng::TextAnchor::UPPER_LEFT);
    EXPECT_EQ(fps->style.color, eng::Color(0.0f, 0.0f, 0.5f, 1.0f));
    eng::Destroy(fps->gameObject);
  }
}

TEST_F(BootComponents, TheOverlaySmoothsTheFrameTimeAndFormatsIt) {
  platform::FPSDisplay* fps = nullptr;
  {
    eng::BuildScope scope;
    fps = eng::GameObject::Create("Fps")->AddComponent<platform::FPSDisplay>();
  }
  Step();
  EXPECT_NEAR(fps->deltaTime, DT * 0.1f, 1e-7f) << "starts at 0 and follows by a tenth";
  // Each frame leaves nine tenths of the gap to DT, so after 300 more frames only float error
  // remains.
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_NEAR(fps->deltaTime, DT, 1e-6f);
  EXPECT_EQ(platform::FPSDisplay::FormatFrameTime(DT), "16.7 ms (60 fps)");
  EXPECT_EQ(platform::FPSDisplay::FormatFrameTime(0.0333f), "33.3 ms (30 fps)");
  EXPECT_EQ(platform::FPSDisplay::FormatFrameTime(0.0f), "0.0 ms (0 fps)") << "no infinity before the first frame";
}

TEST_F(BootComponents, SpaceSavesANumberedScreenshotWithTheMultiplier) {
  auto* input = world.AddSystem(std::make_unique<eng::InputSystem>(),
                                eng::InputSystem::ORDER);
  platform::ScreenShot* shot = nullptr;
  {
    eng::BuildScope scope;
    shot = eng::GameObject::Create("Shot")->AddComponent<platform::ScreenShot>();
    shot->multiply = 2;
  }
  Step();
  EXPECT_FALSE(eng::Device::LastScreenshotRequest().has_value());
  // The key is injected before Step, so the next frame sees the press.
  input->InjectKey(eng::Key::SPACE, true);
  Step();
  input->InjectKey(eng::Key::SPACE, false);
  Step(3);  // held or released: only the press counts
  ASSERT_TRUE(eng::Device::LastScreenshotRequest().has_value());
  const std::string path = eng::Device::LastScreenshotRequest()->path;
  // The minus sign is optional because the hash is a signed 32-bit number and can be negative.
  EXPECT_THAT(path, ::testing::MatchesRegex("screenshot-?[0-9]+\\.png"));
  EXPECT_EQ(eng::Device::LastScreenshotRequest()->multiply, 2);
  EXPECT_EQ(shot->i, 1);
}

TEST_F(BootComponents, TheScreenshotNameHashesTheTwoHalvesOfTheTicks) {
  EXPECT_EQ(platform::ScreenShot::FileName(0), "screenshot0.png");
  // The high half is 1 and the low half 3, and 3 xor 1 is 2. In the next case the high half is 0
  // and the low half has all bits set, which reads as -1 when signed.
  EXPECT_EQ(platform::ScreenShot::FileName(0x0000000100000003LL), "screenshot2.png");
  EXPECT_EQ(platform::ScreenShot::FileName(0x00000000FFFFFFFFLL), "screenshot-1.png");
  const long long now = platform::ScreenShot::LocalTicksNow();
  EXPECT_GT(now, 638000000000000000LL) << "ticks since year 1 in 100 ns: after 2022";
  // 10000 ticks of 100 ns are one millisecond. Adding them changes the low half, so the hash
  // changes as well.
  EXPECT_NE(platform::ScreenShot::FileName(now), platform::ScreenShot::FileName(now + 10000)) << "a millisecond apart";
}

TEST_F(BootComponents, RestartReloadsTheActiveSceneWhole) {
  // This load accounts for the first build, so the count of 2 below means exactly one reload.
  world.LoadScene("Game");
  Step();
  eng::Button* button = nullptr;
  {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Restart");
    button = go->AddComponent<eng::Button>();
    go->AddComponent<platform::UtilitieRestart>();
  }
  // A frame passes before the press, so that the restart component has started on its button.
  Step();
  button->onClick.Invoke();
  Step();
  EXPECT_EQ(gameBuilds, 2);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
}

}  // namespace
