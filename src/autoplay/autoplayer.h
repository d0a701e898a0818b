#pragma once
// The built-in player (`--autoplay N`): plays N levels of the game scene the way a person does.
// It presses and drags with a synthetic finger (SyntheticFinger), aims with the predicted path of
// the whole shot (RankShots), taps the buttons of the screen that is current (win: continue;
// lose: second chance while offered, else restart; chest: continue) and starts each level with
// the first aim on the main screen. When done it quits the app, which prints the report.
//
// Adverts: it waits out an interstitial and closes it, watches a rewarded advert to its end and
// then closes it, and rates the game when the rating window opens (1 to 5 stars). Now and then,
// by its seed, it leaves a level by the back button and starts it again, and shoots wild, so
// runs cross the interstitial and second-chance paths too.
//
// A frame system rather than a component, so it outlives scene loads and sees a scene that is
// still being built. It acts at the end of each frame on what that frame left; its touches land
// at the start of the next one. A watchdog on simulated time ends a run that stops making
// progress (an unknown screen, a stuck flow) with an AUTOPLAY line and exit code WATCHDOG_EXIT.
#include <random>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "autoplay/autoplay_report.h"
#include "autoplay/synthetic_finger.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class App;
class Button;
class GameObject;
}  // namespace eng
class LevelManager;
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
    float wildShotShare = 0.1f;     // shots aimed anywhere, as a careless player does
  };

  // `_seed` drives its own choices (wild shots, leaving levels, stars), never the game's draws.
  Autoplayer(eng::App& _app, Settings _settings, uint64_t _seed = 1);

  // Adds the player to `_app`'s world and prints the report on the app's last frame.
  static Autoplayer* Install(eng::App& _app, int _levels);

  const AutoplayReport& Report() const { return report; }
  bool Finished() const { return finished; }
  bool WatchdogFired() const { return watchdogFired; }

  void EndFrame() override;

 private:
  void Observe(LevelManager& _flow);
  // Counts the full-screen adverts that end and closes the one on screen when it may be closed;
  // true while one is on screen (nothing under it can be touched).
  bool WatchAdverts();
  // Rates the game in an open rating window; true while one is open.
  bool RateGame();
  // Whether to leave the current level by the back button now (once per level, by the seed).
  bool LeaveLevelNow(LevelManager& _flow);
  bool Chance(float _share);
  void Act(LevelManager& _flow, eng::GameObject* _screen);
  // Taps `_button` through the finger when a touch can reach it; false while it cannot.
  bool TapButton(eng::Button* _button);
  bool Aim(LevelManager& _flow);
  // The interactable button under `_root` most likely to close it or lead on, or nullptr.
  static eng::Button* LeaveButton(eng::GameObject* _root);
  // Taps the way out of whatever covers the play area, once it has covered it for a while.
  bool ClearWayToPlayArea(eng::GameObject* _cover);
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
  LevelManager* Flow();
  Lumo::UI::UIManager* Screens();
  eng::Ref<LevelManager> flowRef;
  eng::Ref<Lumo::UI::UIManager> screensRef;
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
  int ratingStars = 0;           // chosen for the rating window open now; 0: none open
  bool ratingConfirmed = false;
  double ratingFor = 0.0;
  int leaveDecidedFor = -1;      // the level whose leaving was drawn
  int leaveAtSublevel = -1;      // -1: this level is played through
};

}  // namespace autoplay
