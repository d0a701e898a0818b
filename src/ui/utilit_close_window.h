#pragma once
// A window's close button: a tap plays the tap sound, runs the scene's close listeners and closes
// the top window.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace eng {
class Button;
}

namespace Lumo::UI {

class UtilitCloseWindow : public eng::Component {
 public:
  eng::Ref<eng::Button> buttonCloseWindow;  // set in the scene
  eng::UIEvent closeEvent;                  // listeners set in the scene

  // What a tap does; bound to the button on the first frame.
  void CloseWindow();

  void Start() override;
};

}  // namespace Lumo::UI
