#pragma once
// What the screen players act with, shared by all of them: the one finger, the one seeded random
// generator (so a run's choices depend on its seed alone), the report they add to, and the clocks
// of the current showing. Tapping a button goes through the finger at the button's centre; only a
// button that no touch reaches for a while is pressed directly, and counted.
#include <random>

#include <glm/vec2.hpp>

#include "autoplay/autoplay_report.h"
#include "autoplay/play_settings.h"
#include "autoplay/synthetic_finger.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace autoplay {

// After a tap the screen gets this long to react before the same button is tapped again.
inline constexpr double RETAP_SECONDS = 1.0;
// A button no touch reaches for this long (no layout, covered) is pressed directly, with a line,
// and counted in the report: a screen the finger cannot play is a fault to fix.
inline constexpr double UNREACHABLE_SECONDS = 2.0;
// An unknown screen (or a cover over the play area) is watched this long before a button is tried.
inline constexpr double UNKNOWN_SCREEN_SECONDS = 3.0;

// Whether a point (screen pixels) lies inside the screen, off its one-pixel border.
bool OnScreen(glm::vec2 _p);
// Whether a raycast hit `_hit` is `_target` or inside it.
bool Reaches(eng::GameObject* _hit, eng::GameObject* _target);
// The interactable button under `_root` most likely to close it or lead on, or nullptr.
eng::Button* LeaveButton(eng::GameObject* _root);
// Whether to run an errand now: for sure the first time it comes up (so a short run sees it), later
// with probability `_share`, drawn from `_rng`; never with a share of 0. `_seen` remembers the
// first time.
bool FirstThenChance(bool& _seen, float _share, std::mt19937_64& _rng);

class Hands {
 public:
  Hands(const PlaySettings& _settings, uint64_t _seed) : settings(_settings), rng(_seed) {}

  // Taps `_button` through the finger when a touch can reach it; false while it cannot.
  bool Tap(eng::Button* _button);
  // True with probability `_share`, drawn from the run's generator.
  bool Chance(float _share);
  bool FirstThenChance(bool& _seen, float _share) { return autoplay::FirstThenChance(_seen, _share, rng); }
  // The current screen has been looked at long enough for a button to be tapped.
  bool Looked() const { return sinceScreen >= settings.buttonDelaySeconds; }
  // Something happened: the watchdog starts counting again.
  void Progress() { sinceProgress = 0.0; }

  PlaySettings settings;
  SyntheticFinger finger;
  AutoplayReport report;
  std::mt19937_64 rng;
  double sinceProgress = 0.0;
  double sinceScreen = 0.0;  // on the current screen (or in the current waiting state)
  double blockedFor = 0.0;   // wanted to tap something no touch could reach
  int rewardsCollected = 0;  // win rewards taken, the balance when the wallet never stored one
};

}  // namespace autoplay
