#pragma once
// The built-in player (`--autoplay N`): plays N levels of the game scene the way a person does.
// It presses and drags with a synthetic finger (SyntheticFinger), aims with the predicted path of
// the whole shot (RankShots), taps the buttons of the screen that is current (win: continue;
// lose: second chance while offered, else restart; chest: continue) and starts each level with
// the first aim on the main screen. From time to time (always on its first stay, then on a third
// of the stays, by its seed) it visits the shop first (ShopVisit). When done it quits the app,
// which prints the report.
//
// Adverts: it waits out an interstitial and closes it, watches a rewarded advert to its end and
// then closes it, and rates the game when the rating window opens (1 to 5 stars). Now and then,
// by its seed, it leaves a level by the back button and starts it again, so runs cross the
// interstitial path too; tests may also have it shoot wild now and then to reach lose screens.
//
// A frame system rather than a component, so it outlives scene loads and sees a scene that is
// still being built. It acts at the end of each frame on what that frame left; its touches land
// at the start of the next one. A watchdog on simulated time ends a run that stops making
// progress (an unknown screen, a stuck flow) with an AUTOPLAY line and exit code WATCHDOG_EXIT.
#include <random>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "autoplay/autoplay_report.h"
#include "autoplay/shop_visit.h"
#include "autoplay/synthetic_finger.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class App;
class Button;
class GameObject;
}  // namespace eng
namespace economy {
class LootBoxManager;
}  // namespace economy
namespace level {
class LevelManager;
}  // namespace level
namespace platform {
class AndroidRateWindow;
class RateManager;
}  // namespace platform
namespace Lumo::UI {
class UIManager;
}

namespace autoplay {

class Autoplayer final : public eng::FrameSystem {
 public:
  // After the input system, the UI and the game; before nothing in particular.
  static constexpr int ORDER = 5000;
  static constexpr int WATCHDOG_EXIT = 3;

  struct Settings {
    int levels = 1;                 // plays to finish
    float aimSeconds = 0.6f;        // how long the finger is held while aiming, game time
    float settleSeconds = 0.4f;     // wait after input opens (skittles glide back in 0.3 s)
    float buttonDelaySeconds = 0.5f;  // a screen is looked at this long before its button is tapped
    float watchdogSeconds = 90.0f;  // simulated seconds without progress before giving up
    float advertCloseDelaySeconds = 0.4f;  // an advert that may close is closed this much later, real time
    int secondChanceTries = 2;      // taps on the second chance before a restart (no advert loaded)
    float leaveLevelShare = 0.4f;   // levels left once by the back button and started again
    float wildShotShare = 0.0f;     // shots aimed anywhere, as a careless player does (tests)
    float chestAdvertShare = 0.5f;  // chests where the advert for more attempts is watched
    float multiplyShare = 0.5f;     // wins whose reward is multiplied by an advert
    float takeSkinShare = 0.5f;     // offered character skins taken (for an advert), else declined
    float letChanceExpireShare = 0.3f;  // lose screens where the second chance's ring runs out
    int advertTries = 2;            // taps on an advert button before going on without it
  };

  // `_seed` drives its own choices (wild shots, leaving levels, stars), never the game's draws.
  Autoplayer(eng::App& _app, Settings _settings, uint64_t _seed = 1);

  // Adds the player to `_app`'s world and prints the report on the app's last frame.
  static Autoplayer* Install(eng::App& _app, int _levels);
  static Autoplayer* Install(eng::App& _app, Settings _settings);

  const AutoplayReport& Report() const { return report; }
  bool Finished() const { return finished; }
  bool WatchdogFired() const { return watchdogFired; }

  void EndFrame() override;

 private:
  // Fills the report's balance and purchases from the game as it stands.
  void TakeStock();
  void Observe(level::LevelManager& _flow);
  // Counts the full-screen adverts that end and closes the one on screen when it may be closed;
  // true while one is on screen (nothing under it can be touched).
  bool WatchAdverts();
  // Rates the game in an open rating window; true while one is open.
  bool RateGame();
  platform::AndroidRateWindow* OpenRatingWindow();
  // Whether to leave the current level by the back button now (at most once per level, drawn from its random generator).
  bool LeaveLevelNow(level::LevelManager& _flow);
  bool Chance(float _share);
  void Act(level::LevelManager& _flow, eng::GameObject* _screen);
  // The chest game: taps closed boxes while attempts are left (through the chest camera's view),
  // maybe the advert for more, then continue.
  void PlayChest(eng::GameObject* _screen);
  // The win screen: maybe multiply, take or decline an offered skin, then continue.
  void PlayWin(eng::GameObject* _screen);
  // Taps `_button` through the finger when a touch can reach it; false while it cannot.
  bool TapButton(eng::Button* _button);
  bool Aim(level::LevelManager& _flow);
  // The interactable button under `_root` most likely to close it or lead on, or nullptr.
  static eng::Button* LeaveButton(eng::GameObject* _root);
  // Taps the way out of whatever covers the play area, once it has covered it for a while.
  bool ClearWayToPlayArea(eng::GameObject* _cover);
  // The main screen's shop button, when this arrival on the main screen was drawn for a visit.
  bool OpenShop(eng::GameObject* _mainScreen);
  // One step of the visit to the shop screen `_screen`.
  void VisitShop(eng::GameObject* _screen, bool _looked);
  // The shop screen of the main screen, or nullptr.
  eng::GameObject* ShopScreenOf(eng::GameObject* _mainScreen) const;
  void Progress() { sinceProgress = 0.0; }
  void Finish(int _exitCode);

  eng::App& app;
  Settings settings;
  SyntheticFinger finger;
  AutoplayReport report;
  bool finished = false;
  bool watchdogFired = false;
  double sinceProgress = 0.0;
  double sinceScreen = 0.0;  // on the current screen (or in the current waiting state)
  double waitingFor = 0.0;   // input open, ball still
  double blockedFor = 0.0;   // wanted to tap something no touch could reach
  // Looked up again only when gone (a scene load): a search of every component each frame would
  // cost more than the rest of the player.
  level::LevelManager* Flow();
  Lumo::UI::UIManager* Screens();
  eng::Ref<level::LevelManager> flowRef;
  eng::Ref<Lumo::UI::UIManager> screensRef;
  // The chest's box counter, found as FindObjectOfType would find it.
  economy::LootBoxManager* Chest();
  eng::Ref<economy::LootBoxManager> chestRef;
  eng::Ref<eng::GameObject> lastScreen;
  int lastLevel = -1;
  int lastKeys = -1;
  bool lastMoving = false;
  int rewardsCollected = 0;
  glm::vec2 lastAim{0.0f, 1.0f};
  std::unordered_map<long long, int> triesOf;  // aims taken per arena, attempt and skittles left
  std::mt19937_64 rng;
  int lastAdvertKind = 0;        // sdk::mediation::AdKind seen at the end of the last frame
  bool lastAdvertDone = false;   // it could be closed (interstitial) or was watched to its end (rewarded)
  double advertDoneFor = 0.0;    // real seconds since then
  int secondChanceTaps = 0;      // on this showing of the lose screen
  eng::Ref<platform::RateManager> ratingRef;
  double sinceRatingSearch = 1.0;
  // Choices drawn once per showing of a screen (reset when the screen changes).
  bool letChanceExpire = false;
  bool wantsMoreAttempts = false;
  bool wantsMultiply = false;
  bool wantsSkin = false;
  int advertTaps = 0;            // on the current advert button of this showing
  bool offerSeen = false;
  bool chestCounted = false;     // a box of this chest game has been opened
  int lastOpenings = -1;         // the chest's all-time box count at the last look
  int ratingStars = 0;           // chosen for the rating window open now; 0: none open
  bool ratingConfirmed = false;
  double ratingFor = 0.0;
  int leaveDecidedFor = -1;      // the level whose leaving was drawn
  int leaveAtSublevel = -1;      // -1: this level is played through
  ShopVisit shopVisit;
  bool wantShop = false;             // this stay on the main screen starts with a visit to the shop
  bool firstMainScreen = true;       // the first stay always visits, so a short run sees the shop
  eng::Ref<eng::Button> pendingTap;  // a shop press that no touch could reach yet
};

}  // namespace autoplay
