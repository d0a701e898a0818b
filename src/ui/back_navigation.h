#pragma once
// The phone's back button for the whole interface (Escape, Android's back key, a gamepad's B):
// the top window's back action if a window is open (by default its close button, else it just
// closes), otherwise the current screen's BackAction; nothing while a transition locks the
// interface, so one press never lands on a screen that is still coming in, and nothing while a
// full-screen advert is up. Lives beside the screen manager.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Lumo::UI {

class UIManager;

class BackNavigation : public eng::Component {
 public:
  eng::Ref<UIManager> uiManager;  // set in the scene: whose windows and screens back works on

  // What one press of back does; false when it did nothing.
  bool Back();

  void Update() override;
};

}  // namespace Lumo::UI
