#pragma once
// The scene's safe-area settings. Nothing reads its flag; it is kept for the scene's sake.
#include "core/singleton.h"

namespace Lumo::Notch {

class NotchManager : public core::Singleton<NotchManager> {
 public:
  bool simulateInEditor = false;
};

}  // namespace Lumo::Notch
