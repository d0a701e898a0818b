#pragma once
// The phone's back button for the whole interface (Escape, Android's back key, a gamepad's B):
// the top window's back action if a window is open (by default its close button, else it just
// closes), otherwise the current screen's BackAction; nothing while a transition locks the
// interface, so one press never lands on a screen that is still coming in, and nothing while a
// full-screen advert is up. Lives beside the screen manager.
#include "engine/core/component.h"

namespace Lumo::UI {

class BackNavigation : public eng::Component {
 public:
  // What one press of back does; false when it did nothing.
  static bool Back();

  void Update() override;
};

}  // namespace Lumo::UI
