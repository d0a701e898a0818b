#pragma once
// Puts the player's stored shadow switch on the light it sits beside when the game starts, so a
// player who turned shadows off does not see them back after a restart.
#include "engine/core/component.h"

namespace platform {

class StoredShadows : public eng::Component {
 public:
  // On the first frame, once the key store has its project prefix.
  void Start() override;
};

}  // namespace platform
