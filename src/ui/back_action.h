#pragma once
// What the phone's back button (Escape, Android's back key, a gamepad's B) does on one screen or
// window. A screen opts in with one line in the scene assembly:
//   Lumo::UI::BackAction::Bind(screenObject, buttonThatMeansBack);
// Back then taps that button, exactly as a finger would: only while it is shown and
// interactable, so a screen that hides its way out (a chest with boxes left) ignores back.
// A screen without a BackAction ignores back; a window without one closes like its close button.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace Lumo::UI {

class BackAction : public eng::Component {
 public:
  eng::Ref<eng::Button> button;     // tapped on back; set in the scene
  std::function<bool()> custom;     // used instead when set: true when back was taken

  // Adds (or reuses) the BackAction of `_element` and points it at `_button`. Returns it.
  static BackAction* Bind(eng::GameObject* _element, eng::Button* _button);
  static BackAction* Bind(eng::GameObject* _element, std::function<bool()> _custom);

  // Runs the back action; false when there was nothing to do (the button hidden or inert).
  bool Back();
};

}  // namespace Lumo::UI
