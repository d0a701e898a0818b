/*
 * Gives an element a back action and runs it on request. Both Bind overloads go through Own, which
 * reuses an existing component, so binding again changes that one instead of adding a second.
 */
#include "ui/back_action.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace Lumo::UI {

namespace {
BackAction* Own(eng::GameObject* _element) {
  if (!_element) return nullptr;
  if (BackAction* existing = _element->GetComponent<BackAction>()) return existing;
  return _element->AddComponent<BackAction>();
}
}  // namespace

BackAction* BackAction::Bind(eng::GameObject* _element, eng::Button* _button) {
  BackAction* action = Own(_element);
  if (action) action->button = eng::Ref<eng::Button>(_button);
  return action;
}

BackAction* BackAction::Bind(eng::GameObject* _element, std::function<bool()> _custom) {
  BackAction* action = Own(_element);
  if (action) action->custom = std::move(_custom);
  return action;
}

bool BackAction::Back() {
  // A custom function wins over the button, and binding a button later does not clear it.
  if (custom) return custom();
  eng::Button* b = button.Get();
  if (!b || !b->gameObject->ActiveInHierarchy() || !b->IsEnabled() || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

}  // namespace Lumo::UI
