#pragma once
// The built-in player (`--autoplay N`): plays N levels of the game scene the way a person does.
// It presses and drags with a synthetic finger (SyntheticFinger) and plays each screen with a
// player of its own (screens/): the play area aims with the predicted path of the whole shot, the
// win, lose and chest screens tap their buttons, the main screen runs errands such as a visit to
// the shop, and adverts and the rating window are played over whatever they cover. Its choices
// come from its seed alone. When done it quits the app, which prints the report.
//
// A frame system rather than a component, so it outlives scene loads and sees a scene that is
// still being built. It acts at the end of each frame on what that frame left; its touches land
// at the start of the next one. A watchdog on simulated time ends a run that stops making
// progress (an unknown screen, a stuck flow) with an AUTOPLAY line and exit code WATCHDOG_EXIT.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_report.h"
#include "autoplay/play_settings.h"
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class App;
class GameObject;
}  // namespace eng
namespace level {
class LevelManager;
}  // namespace level
namespace economy {
class LootBoxManager;
}  // namespace economy
namespace Lumo::UI {
class UIManager;
}

namespace autoplay {

class ShopScreenPlayer;

class Autoplayer final : public eng::FrameSystem {
 public:
  using Settings = PlaySettings;
  // After the input system, the UI and the game; before nothing in particular.
  static constexpr int ORDER = 5000;
  static constexpr int WATCHDOG_EXIT = 3;

  // `_seed` drives its own choices (wild shots, leaving levels, stars), never the game's draws.
  Autoplayer(eng::App& _app, Settings _settings, uint64_t _seed = 1);
  ~Autoplayer() override;

  // Adds the player to `_app`'s world and prints the report on the app's last frame.
  static Autoplayer* Install(eng::App& _app, int _levels);
  static Autoplayer* Install(eng::App& _app, Settings _settings);

  const AutoplayReport& Report() const { return hands.report; }
  bool Finished() const { return finished; }
  bool WatchdogFired() const { return watchdogFired; }

  void EndFrame() override;

 private:
  // Fills the report's balance and purchases from the game as it stands.
  void TakeStock();
  // Tallies levels, keys, shots, strikes and chest boxes from the flow as it stands.
  void Observe(level::LevelManager& _flow);
  // Whether the run is over; ends it when so.
  bool WindDown(level::LevelManager& _flow, eng::GameObject* _screen);
  void Finish(int _exitCode);

  eng::App& app;
  Hands hands;
  // Played over whatever screen they cover, first the one on top.
  std::vector<std::unique_ptr<ScreenPlayer>> overlays;
  // The screens, in the order they draw their choices when a screen changes; the last plays any.
  std::vector<std::unique_ptr<ScreenPlayer>> screenPlayers;
  ShopScreenPlayer* shop = nullptr;
  bool finished = false;
  bool watchdogFired = false;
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
  bool chestCounted = false;  // a box of this chest game has been opened
  int lastOpenings = -1;      // the chest's all-time box count at the last look
  std::map<std::string, int> eventsBefore;  // the analytics events sent before this run, by name
  bool launchedLinks = true;  // whether links launched before this player came
};

}  // namespace autoplay
