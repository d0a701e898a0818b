#pragma once
// Whether the store-rating prompt is due, and opening it. Due at every level listed in
// `specificLevels` and at every multiple of `dividerLevel` (0: no periodic prompt), never once the
// player has rated (the stored "RateUs"). The win screen opens it; the win and lose screens ask
// IsShowRate to leave out an interstitial when the prompt comes instead.
#include <functional>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/game_object.h"

namespace platform {

class RateManager : public core::Singleton<RateManager> {
 public:
  // Set in the scene.
  eng::Ref<eng::GameObject> androidRateWindow;  // opened by ShowRateWindow
  std::vector<int> specificLevels;              // levels (CurrentLevel, from 0) always due
  int dividerLevel = 0;                         // due at its multiples; 0 or less: never periodically
  // The level the flow is on (its CurrentLevel); without one the stored "Level" is read.
  std::function<int()> currentLevel;

  // Opens the rating window when it is due; false (and nothing happens) otherwise.
  static bool ShowRateWindow();
  bool ShowRateWindowLocal();
  bool IsShowRate() const;

 private:
  int CurrentLevel() const;
};

}  // namespace platform
