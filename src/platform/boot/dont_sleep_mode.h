#pragma once
// Keeps the screen awake while the game runs (a player watching a shot is not touching the screen).
#include "engine/core/component.h"

namespace platform {

class DontSleepMode : public eng::Component {
 public:
  void Start() override;
};

}  // namespace platform
