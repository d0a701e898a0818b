#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "autoplay/screens/advert_player.h"
#include "autoplay/screens/chest_screen_player.h"
#include "autoplay/screens/lose_screen_player.h"
#include "autoplay/screens/main_screen_player.h"
#include "autoplay/screens/play_area_player.h"
#include "autoplay/screens/rating_window_player.h"
#include "autoplay/screens/settings_window_player.h"
#include "autoplay/screens/shop_screen_player.h"
#include "autoplay/screens/unknown_screen_player.h"
#include "autoplay/screens/win_screen_player.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "level/level_manager.h"
#include "level/spawner.h"
#include "sdk/analytics/analytics_sdk.h"
#include "ui/ui_default_animation.h"  // UIManager reads its fade component inline
#include "ui/ui_manager.h"

namespace autoplay {
namespace {
// Once the last play has ended, the way back to the main screen gets this long.
constexpr double WIND_DOWN_SECONDS = 10.0;
}  // namespace

Autoplayer::Autoplayer(eng::App& _app, Settings _settings, uint64_t _seed)
    : app(_app), hands(_settings, _seed), eventsBefore(sdk::analytics::CurrentState().eventsByName) {
  // Its taps reach store and promotion links: they are logged, and no browser opens on the
  // desktop it plays on.
  launchedLinks = eng::Device::LaunchLinks();
  eng::Device::SetLaunchLinks(false);
  overlays.push_back(std::make_unique<AdvertPlayer>(hands));
  overlays.push_back(std::make_unique<RatingWindowPlayer>(hands));
  overlays.push_back(std::make_unique<SettingsWindowPlayer>(hands));
  auto shopPlayer = std::make_unique<ShopScreenPlayer>(hands);
  shop = shopPlayer.get();
  screenPlayers.push_back(std::make_unique<LoseScreenPlayer>(hands));
  screenPlayers.push_back(std::make_unique<ChestScreenPlayer>(hands));
  screenPlayers.push_back(std::make_unique<WinScreenPlayer>(hands));
  screenPlayers.push_back(std::move(shopPlayer));
  screenPlayers.push_back(std::make_unique<MainScreenPlayer>(hands, *shop));
  screenPlayers.push_back(std::make_unique<PlayAreaPlayer>(hands));
  screenPlayers.push_back(std::make_unique<UnknownScreenPlayer>(hands));
}

Autoplayer::~Autoplayer() { eng::Device::SetLaunchLinks(launchedLinks); }

Autoplayer* Autoplayer::Install(eng::App& _app, int _levels) {
  Settings s;
  s.levels = _levels;
  return Install(_app, s);
}

Autoplayer* Autoplayer::Install(eng::App& _app, Settings _settings) {
  Settings s = _settings;
  s.levels = std::max(1, s.levels);
  auto* player = _app.GetWorld().AddSystem(std::make_unique<Autoplayer>(_app, s, _app.Options().seed), ORDER);
  _app.OnLastFrame([player] {
    // A run stopped by --frames ends here without Finish: its line still tells the stored balance.
    if (!player->Finished()) player->TakeStock();
    std::printf("%s\n", player->Report().ToJson().c_str());
    std::fflush(stdout);
  });
  return player;
}

void Autoplayer::TakeStock() {
  // The stored balance; before anything was ever stored, the balance the wallet shows.
  const auto* wallet = eng::FindObjectOfType<Lumo::Money::MoneyManager>();
  using Lumo::Save::SaveManager;
  hands.report.money = SaveManager::HasKey(core::keys::MONEY) ? SaveManager::GetKey(core::keys::MONEY, 0)
                       : wallet                               ? Lumo::Money::MoneyManager::GetMoney()
                                                              : hands.rewardsCollected;
  hands.report.skinsBought = shop->SkinsBought();
  // Distinct events the game sent while it played.
  hands.report.events = 0;
  for (const auto& [name, count] : sdk::analytics::CurrentState().eventsByName) {
    const auto before = eventsBefore.find(name);
    if (count > (before == eventsBefore.end() ? 0 : before->second)) ++hands.report.events;
  }
}

void Autoplayer::Finish(int _exitCode) {
  if (finished) return;
  finished = true;
  if (auto* input = app.GetWorld().GetSystem<eng::InputSystem>()) hands.finger.Cancel(*input);
  TakeStock();
  eng::Log::Info("AUTOPLAY", "done: {}", hands.report.ToJson());
  app.Quit(_exitCode);
}

level::LevelManager* Autoplayer::Flow() {
  // Not through Instance(), which would create a stray one before the game scene exists.
  if (!flowRef) flowRef = eng::FindObjectOfType<level::LevelManager>();
  return flowRef.Get();
}

Lumo::UI::UIManager* Autoplayer::Screens() {
  if (!screensRef) screensRef = eng::FindObjectOfType<Lumo::UI::UIManager>();
  return screensRef.Get();
}

economy::LootBoxManager* Autoplayer::Chest() {
  // Components are searched in creation order and one made later comes after this one, so while
  // it is alive and active it is still the first found (the game builds one chest per scene).
  economy::LootBoxManager* last = chestRef.Get();
  if (last && !last->IsDestroying() && last->gameObject->ActiveInHierarchy()) return last;
  economy::LootBoxManager* found = eng::FindObjectOfType<economy::LootBoxManager>();
  chestRef = found;
  return found;
}

void Autoplayer::EndFrame() {
  if (finished) return;
  const double dt = eng::Time::unscaledDeltaTime;
  ++hands.report.frames;
  hands.report.simSeconds += dt;
  hands.sinceProgress += dt;
  hands.sinceScreen += dt;
  eng::InputSystem* input = app.GetWorld().GetSystem<eng::InputSystem>();
  if (!input) {
    eng::Log::Warning("AUTOPLAY", "no input system to press with; stopping");
    Finish(WATCHDOG_EXIT);
    return;
  }
  if (hands.sinceProgress > hands.settings.watchdogSeconds) {
    eng::GameObject* screen = lastScreen.Get();
    eng::Log::Warning("AUTOPLAY", "no progress for {:.0f} s of simulated time on screen '{}'; giving up",
                      hands.sinceProgress, screen ? screen->name : std::string("none"));
    watchdogFired = true;
    Finish(WATCHDOG_EXIT);
    return;
  }
  level::LevelManager* flow = Flow();
  if (!flow) {
    hands.finger.Step(*input);
    return;
  }
  Observe(*flow);
  if (finished) return;
  if (hands.finger.Busy()) {
    hands.finger.Step(*input);
    return;
  }
  Lumo::UI::UIManager* ui = Screens();
  const Look look{*flow, ui, ui ? ui->CurrentScreen.Get() : nullptr};
  // An advert covers everything; the rating window covers the screen it opened over.
  for (const auto& overlay : overlays)
    if (overlay->Plays(look)) {
      overlay->Play(look);
      if (hands.finger.Busy()) hands.finger.Step(*input);
      return;
    }
  if (look.screen != lastScreen.Get()) {
    lastScreen = look.screen;
    hands.sinceScreen = 0.0;
    hands.blockedFor = 0.0;
    chestCounted = false;
    for (const auto& p : screenPlayers) p->Shown(look);
    hands.Progress();
    if (look.screen && (look.screen == flow->chestScreen.Get() || look.screen == flow->winScreen.Get()))
      eng::Log::Info("AUTOPLAY", "{} at frame {}", look.screen->name, hands.report.frames);
  }
  if (!WindDown(*flow, look.screen))
    for (const auto& p : screenPlayers)
      if (p->Plays(look)) {
        p->Play(look);
        break;
      }
  // The gesture's first event goes out now, so it lands at the start of the next frame.
  if (hands.finger.Busy()) hands.finger.Step(*input);
}

bool Autoplayer::WindDown(level::LevelManager& _flow, eng::GameObject* _screen) {
  // A won last level is seen through its win (and chest) screen back to the main screen, so the
  // next level is built and stored as a player leaves it; a lost one ends at its restart.
  if (hands.report.levelsPlayed < hands.settings.levels) return false;
  const bool closing = _screen && (_screen == _flow.winScreen.Get() || _screen == _flow.chestScreen.Get());
  if (closing && hands.sinceProgress <= WIND_DOWN_SECONDS) return false;
  // Coins still flying would be credited after the end, and an advert asked for (the game already
  // paused under it) would show after it: the run waits for them.
  const auto* coins = eng::FindObjectOfType<Lumo::Money::MoneyAnimation>();
  const bool pending = (coins && coins->RunningCount() > 0) || eng::Time::timeScale == 0.0f;
  if (pending && hands.sinceProgress < WIND_DOWN_SECONDS) return true;
  Finish(0);
  return true;
}

void Autoplayer::Observe(level::LevelManager& _flow) {
  // Until its first frame the flow has not read the stored progress: its level and keys then
  // are not the player's, and a jump to the stored ones is no level won or key picked up.
  if (!_flow.HasStarted()) return;
  AutoplayReport& report = hands.report;
  const int level = _flow.CurrentLevel();
  if (lastLevel < 0) {
    report.startLevel = level;
    report.startMoney = Lumo::Save::SaveManager::GetKey(core::keys::MONEY, 0);
  }
  if (lastLevel >= 0 && level > lastLevel) {
    report.levelsWon += level - lastLevel;
    report.levelsPlayed += level - lastLevel;
    hands.Progress();
  }
  lastLevel = level;
  // Boxes opened, and the chest games they were opened in.
  if (economy::LootBoxManager* chest = Chest()) {
    const int openings = chest->CountOpenings();
    if (lastOpenings >= 0 && openings > lastOpenings) {
      report.boxes += openings - lastOpenings;
      if (!chestCounted) ++report.chests;
      chestCounted = true;
      hands.Progress();
    }
    lastOpenings = openings;
  }
  const int keys = _flow.CurrentCountKeys();
  if (lastKeys >= 0 && keys > lastKeys) report.keys += keys - lastKeys;
  lastKeys = keys;
  const bool moving = _flow.IsMoveBall();
  if (moving && !lastMoving) {
    ++report.shots;
    hands.Progress();
  }
  // The shot has just ended and the flow has judged it this frame: a strike is the first shot
  // of a sublevel leaving nothing standing.
  if (!moving && lastMoving && _flow.IsJudging()) {
    level::Spawner* s = _flow.spawner.Get();
    if (_flow.CurrentAttempts() == 0 && s && s->GetCountNoActivateSkittles() == 0) ++report.strikes;
  }
  lastMoving = moving;
}

}  // namespace autoplay
