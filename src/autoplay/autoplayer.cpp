#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <cctype>

#include "autoplay/shot_planner.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "economy/game_screen.h"
#include "economy/main_screen.h"
#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "economy/shop/shop_screen.h"
#include "economy/lose_screen.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "level/key.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "level/spawner.h"
#include "platform/rating/android_rate_window.h"
#include "platform/rating/rate_manager.h"
#include "sdk/mediation/mediation_sdk.h"
#include "sdk/mediation/test_advert_canvas.h"
#include "ui/ui_default_animation.h"  // UIManager reads its fade component inline
#include "ui/ui_manager.h"

namespace autoplay {
namespace {
// After a tap the screen gets this long to react before the same button is tapped again.
constexpr double RETAP_SECONDS = 1.0;
// A button no touch reaches for this long (no layout, covered) is pressed directly, with a line,
// and counted in the report: a screen the finger cannot play is a fault to fix.
constexpr double UNREACHABLE_SECONDS = 2.0;
// An unknown screen is watched this long before its first button is tried.
constexpr double UNKNOWN_SCREEN_SECONDS = 3.0;
// Once the last play has ended, the way back to the main screen gets this long.
constexpr double WIND_DOWN_SECONDS = 10.0;
// Candidates a repeated situation cycles through.
constexpr int ALTERNATIVES = 4;
// The finger starts this far round from the chosen direction and turns onto it while aiming.
constexpr float AIM_SWING_RADIANS = 0.6f;
// The chest's row of boxes flies in this long after its screen shows.
constexpr double CHEST_ENTRANCE_SECONDS = 1.0;

bool Reaches(eng::GameObject* _hit, eng::GameObject* _target) {
  return _hit && _target && (_hit == _target || _hit->transform.IsChildOf(&_target->transform));
}

glm::vec2 Rotate(glm::vec2 _v, float _radians) {
  const float c = std::cos(_radians), s = std::sin(_radians);
  return {c * _v.x - s * _v.y, s * _v.x + c * _v.y};
}

bool OnScreen(glm::vec2 _p) {
  return _p.x >= 1.0f && _p.y >= 1.0f && _p.x <= eng::Screen::width - 1.0f && _p.y <= eng::Screen::height - 1.0f;
}

}  // namespace

Autoplayer::Autoplayer(eng::App& _app, Settings _settings, uint64_t _seed)
    : app(_app), settings(_settings), rng(_seed) {}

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
  report.money = Lumo::Save::SaveManager::HasKey(core::keys::MONEY) ? Lumo::Save::SaveManager::GetKey(core::keys::MONEY, 0)
                 : wallet                                  ? Lumo::Money::MoneyManager::GetMoney()
                                                           : rewardsCollected;
  report.skinsBought = shopVisit.SkinsBought();
}

void Autoplayer::Finish(int _exitCode) {
  if (finished) return;
  finished = true;
  if (auto* input = app.GetWorld().GetSystem<eng::InputSystem>()) finger.Cancel(*input);
  TakeStock();
  eng::Log::Info("AUTOPLAY", "done: {}", report.ToJson());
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
  ++report.frames;
  report.simSeconds += dt;
  sinceProgress += dt;
  sinceScreen += dt;
  eng::InputSystem* input = app.GetWorld().GetSystem<eng::InputSystem>();
  if (!input) {
    eng::Log::Warning("AUTOPLAY", "no input system to press with; stopping");
    Finish(WATCHDOG_EXIT);
    return;
  }
  if (sinceProgress > settings.watchdogSeconds) {
    eng::GameObject* screen = lastScreen.Get();
    eng::Log::Warning("AUTOPLAY", "no progress for {:.0f} s of simulated time on screen '{}'; giving up",
                      sinceProgress, screen ? screen->name : std::string("none"));
    watchdogFired = true;
    Finish(WATCHDOG_EXIT);
    return;
  }
  level::LevelManager* flow = Flow();
  if (!flow) {
    finger.Step(*input);
    return;
  }
  Observe(*flow);
  if (finished) return;
  if (finger.Busy()) {
    finger.Step(*input);
    return;
  }
  // An advert covers everything; the rating window covers the screen it opened over.
  if (WatchAdverts() || RateGame()) {
    if (finger.Busy()) finger.Step(*input);
    return;
  }
  Lumo::UI::UIManager* ui = Screens();
  eng::GameObject* screen = ui ? ui->CurrentScreen.Get() : nullptr;
  if (screen != lastScreen.Get()) {
    lastScreen = screen;
    sinceScreen = 0.0;
    blockedFor = 0.0;
    secondChanceTaps = 0;
    advertTaps = 0;
    offerSeen = false;
    chestCounted = false;
    letChanceExpire = Chance(settings.letChanceExpireShare);
    wantsMoreAttempts = Chance(settings.chestAdvertShare);
    wantsMultiply = Chance(settings.multiplyShare);
    Progress();
    if (screen && (screen == flow->chestScreen.Get() || screen == flow->winScreen.Get()))
      eng::Log::Info("AUTOPLAY", "{} at frame {}", screen->name, report.frames);
    Lumo::UI::UIManager* screensNow = Screens();
    if (screen && screensNow && screen == screensNow->mainScreen.Get()) {
      wantShop = firstMainScreen || Chance(1.0f / 3.0f);
      firstMainScreen = false;
    }
  }
  Act(*flow, screen);
  // The gesture's first event goes out now, so it lands at the start of the next frame.
  if (finger.Busy()) finger.Step(*input);
}

void Autoplayer::Observe(level::LevelManager& _flow) {
  // Until its first frame the flow has not read the stored progress: its level and keys then
  // are not the player's, and a jump to the stored ones is no level won or key picked up.
  if (!_flow.HasStarted()) return;
  const int level = _flow.CurrentLevel();
  if (lastLevel < 0) {
    report.startLevel = level;
    report.startMoney = Lumo::Save::SaveManager::GetKey("Money", 0);
  }
  if (lastLevel >= 0 && level > lastLevel) {
    report.levelsWon += level - lastLevel;
    report.levelsPlayed += level - lastLevel;
    Progress();
  }
  lastLevel = level;
  // Boxes opened, and the chest games they were opened in.
  if (economy::LootBoxManager* chest = Chest()) {
    const int openings = chest->CountOpenings();
    if (lastOpenings >= 0 && openings > lastOpenings) {
      report.boxes += openings - lastOpenings;
      if (!chestCounted) ++report.chests;
      chestCounted = true;
      Progress();
    }
    lastOpenings = openings;
  }
  const int keys = _flow.CurrentCountKeys();
  if (lastKeys >= 0 && keys > lastKeys) report.keys += keys - lastKeys;
  lastKeys = keys;
  const bool moving = _flow.IsMoveBall();
  if (moving && !lastMoving) {
    ++report.shots;
    Progress();
  }
  // The shot has just ended and the flow has judged it this frame: a strike is the first shot
  // of a sublevel leaving nothing standing.
  if (!moving && lastMoving && _flow.IsJudging()) {
    level::Spawner* s = _flow.spawner.Get();
    if (_flow.CurrentAttempts() == 0 && s && s->GetCountNoActivateSkittles() == 0) ++report.strikes;
  }
  lastMoving = moving;
}

void Autoplayer::Act(level::LevelManager& _flow, eng::GameObject* _screen) {
  Lumo::UI::UIManager* ui = Screens();
  eng::GameObject* mainScreen = ui ? ui->mainScreen.Get() : nullptr;
  eng::GameObject* winScreen = _flow.winScreen.Get();
  // A won last level is seen through its win (and chest) screen back to the main screen, so the
  // next level is built and stored as a player leaves it; a lost one ends at its restart.
  const bool playsDone = report.levelsPlayed >= settings.levels;
  const bool closing = _screen && (_screen == winScreen || _screen == _flow.chestScreen.Get());
  if (playsDone && (!closing || sinceProgress > WIND_DOWN_SECONDS)) {
    // Coins still flying would be credited after the end: the run waits for them to land.
    const auto* coins = eng::FindObjectOfType<Lumo::Money::MoneyAnimation>();
    if (coins && coins->RunningCount() > 0 && sinceProgress < WIND_DOWN_SECONDS) return;
    // An advert asked for in the last frame (the clock stopped, its display or failure still to
    // come) ends first, so the run never stops with the game paused.
    if (eng::Time::timeScale == 0.0f && sinceProgress < WIND_DOWN_SECONDS) return;
    Finish(0);
    return;
  }
  const bool looked = sinceScreen >= settings.buttonDelaySeconds;
  if (_screen && _screen == winScreen) {
    if (looked) PlayWin(_screen);
    return;
  }
  if (_screen && _screen == _flow.loseScreen.Get()) {
    if (!looked) return;
    economy::LoseScreen* lose = _screen->GetComponent<economy::LoseScreen>();
    eng::Button* second = lose ? lose->buttonSecondChance.Get() : nullptr;
    // The second chance costs a rewarded advert; when none comes (nothing loaded, or it paid
    // nothing) the level is restarted after a few taps.
    const bool shown = second && second->gameObject->ActiveInHierarchy() && second->IsInteractable();
    // Some lose screens are looked at until the countdown withdraws the second chance.
    if (shown && letChanceExpire) return;
    const bool offered = shown && secondChanceTaps < settings.secondChanceTries;
    eng::Button* restart = lose ? lose->buttonRestart.Get() : nullptr;
    if (TapButton(offered ? second : restart)) {
      // A restart ends this play of the level; a second chance carries it on.
      if (offered) ++secondChanceTaps;
      else ++report.levelsPlayed;
      sinceScreen = -RETAP_SECONDS;
    }
    return;
  }
  if (_screen && _screen == _flow.chestScreen.Get()) {
    if (looked) PlayChest(_screen);
    return;
  }
  if (_screen && _screen == ShopScreenOf(mainScreen)) {
    VisitShop(_screen, looked);
    return;
  }
  if (_screen && _screen == mainScreen && wantShop) {
    if (looked) OpenShop(mainScreen);
    return;
  }
  if (_screen == mainScreen || _screen == _flow.gameScreen.Get()) {
    if (!_flow.IsWaitInput() || _flow.IsMoveBall()) {
      waitingFor = 0.0;
      return;
    }
    waitingFor += eng::Time::unscaledDeltaTime;
    if (waitingFor < settings.settleSeconds) return;
    if (_screen == _flow.gameScreen.Get() && LeaveLevelNow(_flow)) {
      economy::GameScreen* game = _screen->GetComponent<economy::GameScreen>();
      if (game && TapButton(game->buttonBack.Get())) {
        eng::Log::Info("AUTOPLAY", "leaving level {} by the back button", _flow.CurrentLevel() + 1);
        leaveAtSublevel = -1;
        waitingFor = 0.0;
      }
      return;
    }
    if (Aim(_flow)) waitingFor = 0.0;
    return;
  }
  // A screen this player does not know: after a look, the button most likely to lead on. The
  // watchdog ends the run if it does not.
  if (!_screen || sinceScreen < UNKNOWN_SCREEN_SECONDS) return;
  if (eng::Button* b = LeaveButton(_screen)) {
    eng::Log::Info("AUTOPLAY", "unknown screen '{}': tapping '{}'", _screen->name, b->gameObject->name);
    if (TapButton(b)) sinceScreen = UNKNOWN_SCREEN_SECONDS - RETAP_SECONDS * 2;
  }
}

eng::GameObject* Autoplayer::ShopScreenOf(eng::GameObject* _mainScreen) const {
  const economy::MainScreen* main = _mainScreen ? _mainScreen->GetComponent<economy::MainScreen>() : nullptr;
  return main ? main->shopScreen.Get() : nullptr;
}

bool Autoplayer::OpenShop(eng::GameObject* _mainScreen) {
  economy::MainScreen* main = _mainScreen->GetComponent<economy::MainScreen>();
  if (!main || !main->buttonShop.Get() || !main->shopScreen.Get()) {
    wantShop = false;  // a main screen without a shop: play on
    return false;
  }
  if (!TapButton(main->buttonShop.Get())) return false;
  wantShop = false;
  shopVisit.Begin();
  sinceScreen = -RETAP_SECONDS;
  return true;
}

void Autoplayer::VisitShop(eng::GameObject* _screen, bool _looked) {
  economy::ShopScreen* shop = _screen->GetComponent<economy::ShopScreen>();
  if (!shop) return;
  if (!shopVisit.Active()) shopVisit.Begin();  // opened by something else: visit it all the same
  if (!_looked) return;
  if (eng::Button* b = pendingTap.Get()) {
    if (TapButton(b)) pendingTap = eng::Ref<eng::Button>();
    return;
  }
  const ShopAction a = shopVisit.Next(*shop, eng::Time::unscaledDeltaTime, rng);
  switch (a.kind) {
    case ShopAction::Kind::WAIT: return;
    case ShopAction::Kind::TAP:
      if (a.button && !TapButton(a.button)) pendingTap = eng::Ref<eng::Button>(a.button);
      return;
    case ShopAction::Kind::SWIPE: {
      // A quick swipe: eight frames, then held for one so the release is where it ended.
      std::deque<glm::vec2> path;
      for (int i = 0; i <= 8; ++i) path.push_back(a.from + (a.to - a.from) * (static_cast<float>(i) / 8.0f));
      path.push_back(a.to);
      finger.Drag(path);
      Progress();
      return;
    }
    case ShopAction::Kind::LEAVE:
      if (a.button && TapButton(a.button)) {
        shopVisit.End();
        ++report.shopVisits;
        report.skinsBought = shopVisit.SkinsBought();
        eng::Log::Info("AUTOPLAY", "left the shop on page {} with {} coins; {} skins bought so far",
                       shop->IndexCurrentPage(), Lumo::Money::MoneyManager::GetMoney(), report.skinsBought);
        sinceScreen = -RETAP_SECONDS;
      } else if (a.button) {
        pendingTap = eng::Ref<eng::Button>(a.button);
        shopVisit.End();
        ++report.shopVisits;
      }
      return;
  }
}

void Autoplayer::PlayChest(eng::GameObject* _screen) {
  economy::ChestScreen* chest = _screen->GetComponent<economy::ChestScreen>();
  economy::LootBoxManager* boxes = chest ? chest->lootBoxManager.Get() : nullptr;
  if (boxes && boxes->IsShowBoxes()) {
    if (boxes->IsBlock()) return;  // a box is opening
    if (boxes->CurrentAttempts() > 0) {
      // The row lands about a second after the screen shows; then a closed box, drawn at random.
      if (sinceScreen < settings.buttonDelaySeconds + CHEST_ENTRANCE_SECONDS) return;
      std::vector<economy::LootBox*> closed;
      for (const auto& b : boxes->lootBoxes)
        if (economy::LootBox* box = b.Get(); box && !box->IsOpening) closed.push_back(box);
      eng::Camera* cam = boxes->CamLootBox();
      if (closed.empty() || !cam) return;
      economy::LootBox* pick = closed[std::uniform_int_distribution<size_t>(0, closed.size() - 1)(rng)];
      const glm::vec3 s = cam->WorldToScreenPoint(pick->transform->GetPosition() + glm::vec3(0.0f, 0.3f, 0.0f));
      if (s.z > 0.0f && OnScreen(glm::vec2(s))) {
        finger.Tap(glm::vec2(s));
        sinceScreen = settings.buttonDelaySeconds + CHEST_ENTRANCE_SECONDS - RETAP_SECONDS;
      }
      return;
    }
    eng::Button* more = chest->buttonGetAttempts.Get();
    if (wantsMoreAttempts && !boxes->IsShowingAds() && advertTaps < settings.advertTries && more &&
        more->gameObject->ActiveInHierarchy()) {
      if (TapButton(more)) {
        ++advertTaps;
        sinceScreen = -RETAP_SECONDS;
      }
      return;
    }
  }
  if (TapButton(chest ? chest->buttonContinue.Get() : nullptr)) sinceScreen = -RETAP_SECONDS;
}

void Autoplayer::PlayWin(eng::GameObject* _screen) {
  economy::WinScreen* win = _screen->GetComponent<economy::WinScreen>();
  if (!win) return;
  if (win->IsOffering()) {
    if (!offerSeen) {
      offerSeen = true;
      wantsSkin = Chance(settings.takeSkinShare);
      advertTaps = 0;
      ++report.skinsOffered;
    }
    // Take it for an advert; when none pays after a few taps, or by choice, let it go.
    if (wantsSkin && advertTaps < settings.advertTries) {
      if (TapButton(win->buttonGetSkin.Get())) {
        ++advertTaps;
        sinceScreen = settings.buttonDelaySeconds - RETAP_SECONDS * 3;
      }
      return;
    }
    eng::Button* decline = win->buttonLoseSkin.Get();
    if (decline && decline->gameObject->ActiveInHierarchy() && TapButton(decline)) sinceScreen = -RETAP_SECONDS;
    return;
  }
  if (win->IsContinuing()) return;
  eng::Button* multiply = win->buttonGetMultiply.Get();
  if (wantsMultiply && multiply && multiply->gameObject->ActiveInHierarchy() && advertTaps < settings.advertTries) {
    if (TapButton(multiply)) {
      ++advertTaps;
      sinceScreen = settings.buttonDelaySeconds - RETAP_SECONDS * 3;
    }
    return;
  }
  if (TapButton(win->buttonContinue.Get())) {
    rewardsCollected += win->RewardMoney();
    sinceScreen = -RETAP_SECONDS;
  }
}

eng::Button* Autoplayer::LeaveButton(eng::GameObject* _root) {
  // Buttons that close or move on are preferred to ones that open something (a store page, a
  // purchase); failing those, the last one, which on our screens is the way on.
  static constexpr std::string_view LEAVING[] = {"close", "later", "continue", "back", "skip", "no", "ok"};
  eng::Button* fallback = nullptr;
  for (std::string_view word : LEAVING)
    for (eng::Button* b : _root->GetComponentsInChildren<eng::Button>()) {
      if (!b->IsInteractable()) continue;
      fallback = b;
      std::string name = b->gameObject->name;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char _c) { return std::tolower(_c); });
      if (name.find(word) != std::string::npos) return b;
    }
  return fallback;
}

bool Autoplayer::Chance(float _share) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < _share; }

bool Autoplayer::WatchAdverts() {
  namespace mediation = sdk::mediation;
  const mediation::FullScreenState& ad = mediation::FullScreen();
  const int kind = static_cast<int>(ad.kind);
  if (kind != lastAdvertKind) {
    // One ended (or began): an ended one counts when it had run its course.
    if (lastAdvertDone && lastAdvertKind == static_cast<int>(mediation::AdKind::INTERSTITIAL)) ++report.interstitials;
    if (lastAdvertDone && lastAdvertKind == static_cast<int>(mediation::AdKind::REWARDED)) ++report.rewarded;
    lastAdvertKind = kind;
    lastAdvertDone = false;
    advertDoneFor = 0.0;
    Progress();
  }
  if (ad.kind == mediation::AdKind::NONE) return false;
  const bool done = ad.kind == mediation::AdKind::INTERSTITIAL ? ad.canClose : ad.watchedToEnd;
  if (!done) return true;
  lastAdvertDone = true;
  advertDoneFor += eng::Time::unscaledDeltaTime;
  if (advertDoneFor < settings.advertCloseDelaySeconds) return true;
  auto* canvas = eng::FindObjectOfType<mediation::TestAdvertCanvas>();
  if (canvas && TapButton(canvas->closeButton.Get())) advertDoneFor = settings.advertCloseDelaySeconds - RETAP_SECONDS;
  return true;
}

platform::AndroidRateWindow* Autoplayer::OpenRatingWindow() {
  // Through the rating manager, found once: a search of every component each frame costs more
  // than the rest of the player.
  if (!ratingRef) {
    sinceRatingSearch += eng::Time::unscaledDeltaTime;
    if (sinceRatingSearch < 1.0) return nullptr;
    sinceRatingSearch = 0.0;
    ratingRef = eng::FindObjectOfType<platform::RateManager>();
    if (!ratingRef) return nullptr;
  }
  eng::GameObject* window = ratingRef->androidRateWindow.Get();
  return window && window->ActiveInHierarchy() ? window->GetComponent<platform::AndroidRateWindow>() : nullptr;
}

bool Autoplayer::RateGame() {
  platform::AndroidRateWindow* window = OpenRatingWindow();
  if (!window) {
    ratingStars = 0;
    ratingConfirmed = false;
    return false;
  }
  if (ratingStars == 0) {
    const int most = std::max(1, static_cast<int>(window->stars.size()));
    ratingStars = std::uniform_int_distribution<int>(1, most)(rng);
    ratingFor = 0.0;
    Progress();
  }
  // Once confirmed the window only fades away; nothing more to press.
  if (ratingConfirmed) return true;
  ratingFor += eng::Time::unscaledDeltaTime;
  if (ratingFor < settings.buttonDelaySeconds) return true;
  if (window->currentCountStars != ratingStars) {
    if (static_cast<size_t>(ratingStars) <= window->stars.size() && TapButton(window->stars[ratingStars - 1].Get()))
      ratingFor = settings.buttonDelaySeconds - RETAP_SECONDS * 0.5;
    return true;
  }
  if (TapButton(window->buttonRate.Get())) {
    eng::Log::Info("AUTOPLAY", "rated the game {} stars", ratingStars);
    ratingConfirmed = true;
  }
  return true;
}

bool Autoplayer::LeaveLevelNow(level::LevelManager& _flow) {
  if (leaveDecidedFor != _flow.CurrentLevel()) {
    leaveDecidedFor = _flow.CurrentLevel();
    leaveAtSublevel = Chance(settings.leaveLevelShare)
                          ? std::uniform_int_distribution<int>(0, std::max(0, _flow.countSublevels - 1))(rng)
                          : -1;
  }
  return leaveAtSublevel >= 0 && _flow.CurrentSublevel() >= leaveAtSublevel;
}

bool Autoplayer::ClearWayToPlayArea(eng::GameObject* _cover) {
  // Something lies over the play area (a window, a panel this player does not know): its
  // outermost parent below the screen manager (or the canvas) holds the buttons to close it.
  if (!_cover || blockedFor < UNKNOWN_SCREEN_SECONDS) return false;
  Lumo::UI::UIManager* ui = Screens();
  const eng::Transform* container = ui ? &ui->gameObject->transform : nullptr;
  eng::Transform* t = &_cover->transform;
  if (t == container) return false;
  while (t->GetParent() && t->GetParent() != container && t->GetParent()->GetParent()) t = t->GetParent();
  eng::Button* b = LeaveButton(t->gameObject);
  if (!b) return false;
  eng::Log::Info("AUTOPLAY", "'{}' covers the play area: tapping '{}'", t->gameObject->name, b->gameObject->name);
  const double was = blockedFor;
  const bool tapped = TapButton(b);
  blockedFor = tapped ? 0.0 : was;
  return tapped;
}

bool Autoplayer::TapButton(eng::Button* _button) {
  if (!_button || !_button->gameObject->ActiveInHierarchy() || !_button->IsInteractable()) return false;
  auto* rect = _button->GetComponent<eng::UIRect>();
  eng::UISystem* ui = eng::UISystem::Current();
  if (rect && ui) {
    const glm::vec2 p = rect->LocalToScreen(rect->GetRect().Center());
    if (OnScreen(p) && Reaches(ui->Raycast(p), _button->gameObject)) {
      finger.Tap(p);
      blockedFor = 0.0;
      return true;
    }
  }
  // Covered for a moment (a fade) is normal; covered for good must not stall the run.
  blockedFor += eng::Time::unscaledDeltaTime;
  if (blockedFor < UNREACHABLE_SECONDS) return false;
  eng::Log::Warning("AUTOPLAY", "no touch reaches button '{}'; pressing it directly", _button->gameObject->name);
  blockedFor = 0.0;
  ++report.directPresses;
  _button->onClick.Invoke();
  return true;
}

bool Autoplayer::Aim(level::LevelManager& _flow) {
  level::Spawner* spawner = _flow.spawner.Get();
  ball::PlayerInput* input = _flow.playerInput.Get();
  ball::MoveController* ball = spawner ? spawner->ball.Get() : nullptr;
  eng::Camera* cam = input ? input->cam.Get() : nullptr;
  if (!cam) cam = eng::Camera::Main();
  eng::UISystem* ui = eng::UISystem::Current();
  if (!spawner || !input || !ball || !cam || !ui || !input->gameObject->ActiveInHierarchy()) {
    blockedFor += eng::Time::unscaledDeltaTime;
    return false;
  }
  const glm::vec3 ballPosition = ball->transform->GetPosition();
  ShotTargets targets;
  for (const auto& s : spawner->CurrentSkittles())
    if (level::Skittle* k = s.Get(); k && !k->IsActivate()) targets.skittles.push_back(k->transform->GetPosition());
  for (level::Key* k : eng::FindObjectsOfType<level::Key>())
    if (!k->IsTaken()) {
      targets.key = k->transform->GetPosition();
      break;
    }
  // The same arena at the same attempt with the same skittles left gets the next candidate each
  // time it comes round (a restart, a second chance), so a shot that failed is not repeated.
  const long long situation = (static_cast<long long>(_flow.LevelFileIndex()) * 64 + _flow.CurrentAttempts()) * 1024 +
                              static_cast<long long>(targets.skittles.size());
  const int tries = triesOf[situation]++;
  const std::vector<ShotScore> best = RankShots(ballPosition, targets, ShotTuning::From(*ball, _flow), ALTERNATIVES);
  glm::vec2 direction = best.empty() ? lastAim : best[static_cast<size_t>(tries) % best.size()].direction;
  if (Chance(settings.wildShotShare)) {
    const float angle = std::uniform_real_distribution<float>(0.0f, 2.0f * std::numbers::pi_v<float>)(rng);
    direction = glm::vec2(std::cos(angle), std::sin(angle));
  }

  // The joystick's centre is the ball on screen; the finger pulls back from it, so it ends on the
  // far side of the chosen direction. Screen and canvas differ by a uniform scale only.
  const glm::vec3 projected = cam->WorldToScreenPoint(ballPosition);
  const glm::vec2 centre(projected.x, projected.y);
  const float unit = static_cast<float>(std::min(eng::Screen::width, eng::Screen::height));
  for (float share : {0.18f, 0.12f, 0.26f, 0.08f, 0.34f}) {
    const float radius = share * unit;
    const glm::vec2 end = centre - direction * radius;
    if (!OnScreen(end) || !Reaches(ui->Raycast(end), input->gameObject)) continue;
    for (float swing : {AIM_SWING_RADIANS, -AIM_SWING_RADIANS, AIM_SWING_RADIANS * 0.5f, 0.0f}) {
      const glm::vec2 start = centre - Rotate(direction, swing) * radius;
      if (!OnScreen(start) || !Reaches(ui->Raycast(start), input->gameObject)) continue;
      const float frameSeconds = eng::Time::unscaledDeltaTime > 0.0f ? eng::Time::unscaledDeltaTime : 1.0f / 60.0f;
      const int frames = std::max(2, static_cast<int>(std::lround(settings.aimSeconds / frameSeconds)));
      std::deque<glm::vec2> path;
      for (int i = 0; i <= frames; ++i) {
        // Eased onto the direction, so the line settles before the release.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        path.push_back(centre - Rotate(direction, swing * (1.0f - eased)) * radius);
      }
      // Held still at the end: the release uses the direction of the frame before it.
      path.push_back(end);
      path.push_back(end);
      finger.Drag(path);
      lastAim = direction;
      blockedFor = 0.0;
      return true;
    }
  }
  blockedFor += eng::Time::unscaledDeltaTime;
  ClearWayToPlayArea(ui->Raycast(centre));
  return false;
}

}  // namespace autoplay
