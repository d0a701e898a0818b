// The built-in player end to end: the real game scene, headless, played through whole levels by
// synthetic touches; and the watchdog that ends a run going nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/autoplayer.h"
#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "level/level_manager.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace {

struct Event {
  std::string name;
  std::string index;  // "" when the event has no "Index"
};

class AutoplayGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("ricochet-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    sdk::analytics::Reset();
    Lumo::Save::SaveManager::ResetRuntimeState();
    eng::Time::Reset();
  }
  void TearDown() override {
    app.reset();
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
  eng::AppOptions Options(int _levels) const {
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.seed = 11;
    o.seedGiven = true;
    o.autoplay = _levels;
    // A hard stop far beyond any sound run (15 simulated minutes), so a broken player fails here
    // instead of hanging the suite.
    o.frames = 60 * 60 * 15;
    return o;
  }
  std::vector<Event> Events() const {
    sdk::analytics::WaitForPendingChecks();
    std::vector<Event> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.contains("event")) continue;
      Event e{j["event"].get<std::string>(), ""};
      for (const auto& p : j.value("parameters", nlohmann::json::array()))
        if (p.value("name", "") == "Index") e.index = p.value("value", "");
      out.push_back(e);
    }
    return out;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  static inline int counter = 0;
};

TEST_F(AutoplayGameTest, PlaysTwoWholeLevelsThroughTheScreens) {
  app = std::make_unique<eng::App>(Options(2));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, 2);
  testing::internal::CaptureStdout();
  const int code = app->Run();
  const std::string out = testing::internal::GetCapturedStdout();

  ASSERT_TRUE(player->Finished()) << "the frame limit ended the run";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(player->WatchdogFired());
  const autoplay::AutoplayReport& r = player->Report();
  EXPECT_EQ(r.levelsPlayed, 2);
  EXPECT_EQ(out, r.ToJson() + "\n");
  auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["levels_won"], r.levelsWon);
  EXPECT_EQ(j["frames"], r.frames);
  EXPECT_GT(j["sim_seconds"].get<double>(), 0.0);
  EXPECT_EQ(j["direct_presses"], 0) << "every button was pressed by the finger";

  // Progress is stored as the game stores it: one "Level" per level won.
  EXPECT_EQ(Lumo::Save::SaveManager::GetKey("Level", -1), r.levelsWon);
  EXPECT_EQ(app->Prefs().GetInt("RicochetLevel", -1), r.levelsWon);

  // Each won level cleared its three sublevels in order; strikes and keys match the events.
  const std::vector<Event> events = Events();
  std::vector<std::string> cleared;
  int strikes = 0, keys = 0, loses = 0;
  for (const Event& e : events) {
    if (e.name == "Strike" || e.name == "NormalWin") cleared.push_back(e.index);
    strikes += e.name == "Strike";
    keys += e.name == "Key";
    loses += e.name == "Lose";
  }
  EXPECT_EQ(strikes, r.strikes);
  EXPECT_EQ(keys, r.keys);
  ASSERT_GE(static_cast<int>(cleared.size()), 3 * r.levelsWon);
  if (loses == 0) {
    const std::vector<std::string> inOrder{"0", "1", "2", "3", "4", "5"};
    EXPECT_EQ(cleared, std::vector<std::string>(inOrder.begin(), inOrder.begin() + 3 * r.levelsWon));
  }
  EXPECT_GE(r.shots, static_cast<int>(cleared.size()));
  EXPECT_GE(r.levelsWon, 1) << "the player should win most levels: " << out;
}

TEST_F(AutoplayGameTest, LeavesTheLoseScreenBySecondChanceThenByRestart) {
  app = std::make_unique<eng::App>(Options(1));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, 1);
  // The scene loads, the flow builds its first arena and the main screen shows; the player is
  // still letting the arena settle when the level is lost under it.
  for (int i = 0; i < 60 && !eng::FindObjectOfType<LevelManager>(); ++i) app->Step(1.0f / 60.0f);  // past the loading screen
  for (int i = 0; i < 4; ++i) app->Step(1.0f / 60.0f);
  LevelManager* flow = LevelManager::Instance();
  auto* ui = Lumo::UI::UIManager::Instance();
  flow->LoseLevel();
  for (int i = 0; i < 120 && !flow->IsSecondChance(); ++i) app->Step(1.0f / 60.0f);
  EXPECT_TRUE(flow->IsSecondChance()) << "the second chance was not taken";
  for (int i = 0; i < 30; ++i) app->Step(1.0f / 60.0f);
  EXPECT_EQ(ui->CurrentScreen.Get(), flow->gameScreen.Get());
  EXPECT_EQ(player->Report().levelsPlayed, 0);

  // Lost again: no second chance this time, so the level is restarted, which ends this play.
  flow->LoseLevel();
  for (int i = 0; i < 180 && !player->Finished(); ++i) app->Step(1.0f / 60.0f);
  ASSERT_TRUE(player->Finished());
  EXPECT_FALSE(player->WatchdogFired());
  EXPECT_EQ(player->Report().levelsPlayed, 1);
  EXPECT_EQ(player->Report().levelsWon, 0);
  EXPECT_FALSE(flow->IsSecondChance()) << "the restart resets the second chance";
  int secondChances = 0;
  for (const Event& e : Events()) secondChances += e.name == "SecondChance";
  EXPECT_EQ(secondChances, 1);
  EXPECT_EQ(player->Report().directPresses, 0) << "both lose screens were played by the finger";
}

TEST_F(AutoplayGameTest, VisitsTheShopBuysASkinAndReportsTheStoredBalance) {
  app = std::make_unique<eng::App>(Options(2));
  // A wallet that affords the first random purchase on the first visit.
  app->Prefs().SetInt("RicochetMoney", 2000);
  scenes::RegisterAll(*app);
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, 2);
  testing::internal::CaptureStdout();
  app->Run();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(player->Finished());
  const autoplay::AutoplayReport& r = player->Report();
  EXPECT_GE(r.shopVisits, 1) << out;
  EXPECT_GE(r.skinsBought, 1) << out;
  EXPECT_EQ(r.directPresses, 0) << "the shop was played by the finger";
  auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["shop_visits"], r.shopVisits);
  EXPECT_EQ(j["skins_bought"], r.skinsBought);
  EXPECT_EQ(j["money"], app->Prefs().GetInt("RicochetMoney", -1)) << "money is the stored balance";
  int owned = 0;
  for (int i = 1; i < 9; ++i) owned += app->Prefs().GetInt("RicochetShopBall" + std::to_string(i), 0);
  EXPECT_EQ(owned, r.skinsBought) << "each purchase opened one skin of the money page";
  int purchases = 0;
  for (const Event& e : Events()) purchases += e.name == "GetBallMoney";
  EXPECT_EQ(purchases, r.skinsBought);
  EXPECT_LT(j["money"].get<int>(), 2000 + 130 * 2 + 100 + 1) << "the purchase was paid for";
}

TEST_F(AutoplayGameTest, WatchdogEndsARunThatMakesNoProgress) {
  eng::AppOptions o = Options(1);
  o.frames = 60 * 60;
  app = std::make_unique<eng::App>(o);
  // A scene with no game in it: nothing to press, nothing ever happens.
  app->GetWorld().CreateScene("Empty");
  autoplay::Autoplayer::Settings s;
  s.watchdogSeconds = 5.0f;
  auto* player = app->GetWorld().AddSystem(std::make_unique<autoplay::Autoplayer>(*app, s), autoplay::Autoplayer::ORDER);
  eng::LogCapture log;
  const int code = app->Run();
  EXPECT_TRUE(player->WatchdogFired());
  EXPECT_EQ(code, autoplay::Autoplayer::WATCHDOG_EXIT);
  EXPECT_TRUE(log.Contains("AUTOPLAY: no progress"));
  // Shortly after the limit, not at the frame cap.
  EXPECT_NEAR(player->Report().simSeconds, 5.0, 0.1);
}

}  // namespace
