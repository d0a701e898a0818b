// The game as started: the boot scene's loading screen first, then the switch to the game scene,
// headless (no drawing, the same switch), and the fallback when the scene to load is unknown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "level/level_manager.h"
#include "platform/boot/start_loading_screen.h"
#include "scenes/boot_scene.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"

namespace {

// Boots a headless app on a fresh data directory and steps it until the active scene becomes the
// game scene. SetUp only clears saved data and global state; each test calls Start itself, so it
// can begin capturing the log first and choose the scene to load. StepUntilGame then drives the
// frames and can collect the loading percentages, which are checked along with the log lines and
// the presence of a LevelManager.
class BootSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the path keeps test processes running side by side out of each other's
    // data.
    dataDir = std::filesystem::temp_directory_path() / ("ricochet-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    sdk::analytics::Reset();
    Lumo::Save::SaveManager::ResetRuntimeState();
    eng::Time::Reset();
  }
  void TearDown() override {
    // The app goes first, while its data directory and the global state it was started with still
    // exist.
    app.reset();
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
  void Start(const std::string& _next = "") {
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.bootNextScene = _next;
    app = std::make_unique<eng::App>(o);
    scenes::RegisterAll(*app);
  }
  std::string Active() { return app->GetWorld().GetActiveScene()->Name(); }
  // Frames until the game scene is active (at most `_limit`), recording the loading percentages.
  int StepUntilGame(int _limit, std::vector<std::string>* _percents = nullptr) {
    // Frames count from 1, so a positive result means the scene came and -1 that it did not. The
    // frame that switches scenes returns before recording, so percentages come only from earlier
    // frames.
    for (int i = 1; i <= _limit; ++i) {
      app->Step(1.0f / 60.0f);
      if (Active() == scenes::GAME_SCENE) return i;
      if (auto* screen = eng::FindObjectOfType<platform::StartLoadingScreen>(); screen && _percents && screen->progress)
        _percents->push_back(screen->progress->text);
    }
    return -1;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
};

TEST_F(BootSceneTest, HeadlessTheLoadingScreenComesFirstThenTheGameScene) {
  eng::LogCapture log;
  Start();
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(Active(), scenes::BOOT_SCENE);
  std::vector<std::string> percents;
  const int frames = StepUntilGame(120, &percents);
  ASSERT_GT(frames, 0) << "the game scene never came";
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), "0%");
  // stoi stops at the percent sign, so "45%" compares as 45. Equal neighbours pass, since progress
  // may stand still between frames.
  for (size_t i = 1; i < percents.size(); ++i)
    EXPECT_GE(std::stoi(percents[i]), std::stoi(percents[i - 1])) << "the bar never goes back";
  EXPECT_NE(eng::FindObjectOfType<level::LevelManager>(), nullptr);
  EXPECT_TRUE(log.Contains("BOOT: loading screen drawn after"));
  // The main screen becomes interactive some time after the switch, so this allows up to 120 more
  // frames and stops as soon as the line is logged.
  for (int i = 0; i < 120 && !log.Contains("BOOT: main screen interactive after"); ++i) app->Step(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("BOOT: main screen interactive after"));
}

TEST_F(BootSceneTest, AnUnknownSceneToLoadFallsBackToTheGameScene) {
  eng::LogCapture log;
  Start("NoSuchScene");
  // The limit is 30 frames here against 120 for the normal boot.
  EXPECT_GT(StepUntilGame(30), 0);
  EXPECT_TRUE(log.Contains("BOOT: no scene named 'NoSuchScene' to load; building 'Game' directly"));
  EXPECT_NE(eng::FindObjectOfType<level::LevelManager>(), nullptr);
}

}  // namespace
