// The built-in player end to end: the real game scene, headless, played through whole levels by
// synthetic touches; and the watchdog that ends a run going nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/autoplayer.h"
#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/rating/rate_manager.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/mediation/mediation_sdk.h"
#include "support/game_app_fixture.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace {

struct Event {
  std::string name;
  std::string index;  // "" when the event has no "Index"
};

class AutoplayGameTest : public test_support::GameAppFixture {
 protected:
  // The adverts' state outlives an app too.
  void SetUp() override {
    GameAppFixture::SetUp();
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
  }
  void TearDown() override {
    app.reset();
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
    eng::AudioListener::SetVolume(1.0f);
    GameAppFixture::TearDown();
  }
  eng::AppOptions Options(int _levels) const {
    eng::AppOptions o = HeadlessOptions();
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
    loses += e.name == "Lose" || e.name == "BackToMenu";  // either replays sublevels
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

// On a data directory that holds progress, the run plays its levels from there: the stored
// level, keys and money are where it starts, not levels won, keys picked up or money earned.
TEST_F(AutoplayGameTest, PlaysOnFromTheStoredProgress) {
  {
    eng::App previous(Options(1));
    previous.Prefs().SetInt("RicochetLevel", 3);
    previous.Prefs().SetInt("RicochetCountKeys", 2);
    previous.Prefs().SetInt("RicochetMoney", 250);
  }
  Lumo::Save::SaveManager::ResetRuntimeState();
  app = std::make_unique<eng::App>(Options(1));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(app->Run(), 0);
  const auto j = nlohmann::json::parse(testing::internal::GetCapturedStdout());

  const autoplay::AutoplayReport& r = player->Report();
  ASSERT_TRUE(player->Finished());
  EXPECT_EQ(j["start_level"], 3);
  EXPECT_EQ(j["start_money"], 250) << "the balance stored before the run, whatever the run earns";
  EXPECT_EQ(r.levelsPlayed, 1);
  EXPECT_GE(r.shots, 3) << "a level is three sublevels of at least one shot each";
  EXPECT_EQ(app->Prefs().GetInt("RicochetLevel", -1), 3 + r.levelsWon);
  int keys = 0, indexBelowLevel3 = 0;
  for (const Event& e : Events()) {
    keys += e.name == "Key";
    if ((e.name == "Strike" || e.name == "NormalWin") && std::stoi(e.index) < 9) ++indexBelowLevel3;
  }
  EXPECT_EQ(r.keys, keys) << "the two stored keys are not picked up in this run";
  EXPECT_EQ(indexBelowLevel3, 0) << "the run played level 3 on, not the first levels again";
}

TEST_F(AutoplayGameTest, LeavesTheLoseScreenBySecondChanceThenByRestart) {
  app = std::make_unique<eng::App>(Options(1));
  scenes::RegisterAll(*app);
  // A player who takes the second chance while it is offered.
  autoplay::Autoplayer::Settings s;
  s.letChanceExpireShare = 0.0f;
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, s);
  // The scene loads, the flow builds its first arena and the main screen shows; the player is
  // still letting the arena settle when the level is lost under it.
  for (int i = 0; i < 60 && !eng::FindObjectOfType<level::LevelManager>(); ++i) app->Step(1.0f / 60.0f);  // past the loading screen
  for (int i = 0; i < 4; ++i) app->Step(1.0f / 60.0f);
  level::LevelManager* flow = level::LevelManager::Instance();
  auto* ui = Lumo::UI::UIManager::Instance();
  flow->LoseLevel();
  // The second chance comes after its rewarded advert, watched to its end (5 s) and closed.
  for (int i = 0; i < 60 * 12 && !flow->IsSecondChance(); ++i) app->Step(1.0f / 60.0f);
  EXPECT_TRUE(flow->IsSecondChance()) << "the second chance was not taken";
  for (int i = 0; i < 30; ++i) app->Step(1.0f / 60.0f);
  EXPECT_EQ(ui->CurrentScreen.Get(), flow->gameScreen.Get());
  EXPECT_EQ(player->Report().levelsPlayed, 0);
  EXPECT_EQ(player->Report().rewarded, 1);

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
  // A steady player that plays each level through: leaving a level and playing it again would
  // pick its key up again and reach a chest, whose boxes also open skins of the money page.
  autoplay::Autoplayer::Settings calm;
  calm.levels = 2;
  calm.leaveLevelShare = 0.0f;
  calm.wildShotShare = 0.0f;
  // Nor does it earn more than the plain rewards (no x5, no free coins, no advert skins), so the
  // balance shows the purchase was paid for.
  calm.multiplyShare = 0.0f;
  calm.freeMoneyShare = 0.0f;
  calm.advertSkinShare = 0.0f;
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, calm);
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

// Partial fill, failed displays and slow loads: every advert path the player can meet, and the
// run still finishes its levels. It leaves every level once, so interstitials come up.
TEST_F(AutoplayGameTest, FinishesItsLevelsThroughAdvertsThatFailAndFill) {
  sdk::mediation::ParsedSettings ads = sdk::mediation::ParseNetworkSettings("fill=0.5,fail-display=0.2,load=1,seed=3");
  ASSERT_TRUE(ads.settings) << ads.error;
  sdk::mediation::Configure(*ads.settings);
  int interstitialsClosed = 0, rewardsReported = 0;
  sdk::mediation::Interstitial::OnAdHiddenEvent.Subscribe([&](const std::string&) { ++interstitialsClosed; });
  sdk::mediation::Rewarded::OnAdReceivedRewardEvent.Subscribe(
      [&](const std::string&, const sdk::mediation::Reward&) { ++rewardsReported; });
  app = std::make_unique<eng::App>(Options(3));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer::Settings s;
  s.levels = 3;
  s.leaveLevelShare = 1.0f;
  s.wildShotShare = 0.3f;
  auto* player =
      app->GetWorld().AddSystem(std::make_unique<autoplay::Autoplayer>(*app, s, 5), autoplay::Autoplayer::ORDER);
  eng::LogCapture log;
  const int code = app->Run();

  ASSERT_TRUE(player->Finished()) << "the frame limit ended the run";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(player->WatchdogFired());
  const autoplay::AutoplayReport& r = player->Report();
  EXPECT_EQ(r.levelsPlayed, 3);
  EXPECT_GE(r.interstitials, 1) << r.ToJson();
  EXPECT_EQ(r.interstitials, interstitialsClosed);
  EXPECT_EQ(r.rewarded, rewardsReported) << "with rewards at the end, every advert watched through pays";
  EXPECT_FALSE(log.Contains("pressing it directly")) << "everything was pressed through the finger";
  EXPECT_TRUE(log.Contains("Interstitial failed to display") || log.Contains("Rewarded ad failed to display") ||
              log.Contains("failed to load"))
      << "the run met the failure paths";
  if (sdk::mediation::FullScreen().kind != sdk::mediation::AdKind::INTERSTITIAL) {
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    EXPECT_EQ(eng::AudioListener::GetVolume(), 1.0f);
  }
  auto j = nlohmann::json::parse(r.ToJson());
  EXPECT_EQ(j["interstitials"], r.interstitials);
  EXPECT_EQ(j["rewarded"], r.rewarded);
}

TEST_F(AutoplayGameTest, ClosesTheFirstRatingWindowAndRatesTheNext) {
  app = std::make_unique<eng::App>(Options(1));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, 1);
  for (int i = 0; i < 30; ++i) app->Step(1.0f / 60.0f);
  platform::RateManager* rating = platform::RateManager::Instance();
  rating->specificLevels = {0};
  eng::LogCapture log;
  // The first window of a run is closed unrated, so the prompt comes back; the next is rated.
  ASSERT_TRUE(platform::RateManager::ShowRateWindow());
  eng::GameObject* window = rating->androidRateWindow.Get();
  for (int i = 0; i < 60 * 5 && window->ActiveInHierarchy(); ++i) app->Step(1.0f / 60.0f);
  EXPECT_FALSE(window->ActiveInHierarchy()) << "the window was not closed";
  EXPECT_FALSE(Lumo::Save::SaveManager::GetKey("RateUs", false));
  ASSERT_TRUE(platform::RateManager::ShowRateWindow()) << "closed unrated: still due";
  for (int i = 0; i < 60 * 5 && !Lumo::Save::SaveManager::GetKey("RateUs", false); ++i) app->Step(1.0f / 60.0f);
  EXPECT_TRUE(Lumo::Save::SaveManager::GetKey("RateUs", false));
  EXPECT_FALSE(platform::RateManager::ShowRateWindow()) << "rated: never again";
  EXPECT_FALSE(log.Contains("pressing it directly"));
  EXPECT_FALSE(player->WatchdogFired());
  int ratings = 0, closes = 0;
  for (const Event& e : Events()) {
    ratings += e.name == "RateAndroid";
    closes += e.name == "CloseRateWindow";
  }
  EXPECT_EQ(ratings, 1);
  EXPECT_EQ(closes, 1);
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

// Every errand a desktop player can run besides playing: the money counter, the shop's free coins
// and advert skins, the promotion panel, the settings' links and the rating window closed unrated
// (the run starts one level before the first rating prompt). All by the finger, and no link is
// handed to a browser. Errands on every stay and visit, so three levels see each page of the shop.
TEST_F(AutoplayGameTest, CrossesEveryEventAPlayerCanCause) {
  {
    eng::App previous(Options(1));
    previous.Prefs().SetInt("RicochetLevel", 2);
  }
  Lumo::Save::SaveManager::ResetRuntimeState();
  app = std::make_unique<eng::App>(Options(3));
  scenes::RegisterAll(*app);
  autoplay::Autoplayer::Settings s;
  s.levels = 3;
  s.shopShare = 1.0f;
  s.moneyTapShare = 1.0f;
  s.freeMoneyShare = 1.0f;
  s.advertSkinShare = 1.0f;
  s.promoShare = 1.0f;
  s.settingsShare = 1.0f;
  auto* player =
      app->GetWorld().AddSystem(std::make_unique<autoplay::Autoplayer>(*app, s, 7), autoplay::Autoplayer::ORDER);
  EXPECT_FALSE(eng::Device::LaunchLinks()) << "a scripted player's taps open no browser";
  EXPECT_EQ(app->Run(), 0);
  ASSERT_TRUE(player->Finished());
  const autoplay::AutoplayReport& r = player->Report();
  EXPECT_EQ(r.directPresses, 0) << "every errand was run by the finger";

  std::set<std::string> names;
  for (const Event& e : Events()) names.insert(e.name);
  for (const char* event :
       {"TapOnMoney", "GetBallAds", "MoneyForAds", "CloseRateWindow", "RateInSettings", "MoreGames", "ClickThroughOnOurAd"})
    EXPECT_TRUE(names.count(event)) << event << " never sent: " << r.ToJson();
  EXPECT_EQ(r.events, static_cast<int>(names.size())) << "events counts the distinct names sent";
  EXPECT_EQ(nlohmann::json::parse(r.ToJson())["events"], r.events);
  EXPECT_FALSE(eng::Device::LastOpenedUrl().empty()) << "the links were opened, as far as the game can tell";
  app.reset();
  EXPECT_TRUE(eng::Device::LaunchLinks()) << "links launch again once the player is gone";
}
