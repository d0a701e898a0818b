#pragma once
// The screenshot key of development builds: space saves "screenshot<number>.png" into the data
// directory's screenshots folder, `multiply` times the screen's size.
#include <string>

#include "engine/core/component.h"

namespace platform {

class ScreenShot : public eng::Component {
 public:
  int multiply = 1;  // size multiplier, at least 1
  int i = 0;         // screenshots taken

  // "screenshot" + the hash of the local date and time + ".png"; the hash mixes the two halves
  // of the time in 100 ns ticks since year 1, so two shots a frame apart get different names.
  static std::string FileName(long long _localTicks);
  static long long LocalTicksNow();

  void Update() override;
};

}  // namespace platform
