/*
 * Fills in the data an animator state machine runs on and answers lookups by name; nothing here
 * evaluates conditions or advances time. The Add calls append to deques, and the parameter ones
 * return the controller so they chain, while state and transition ones return the new element for
 * the caller to refine. Names link the parts: transitions hold state names and conditions hold
 * parameter names, stored as given without checking that the target exists. Lookups scan from the
 * front and return a pointer into the container, or nullptr when the name is unknown.
 */
#include "engine/anim/animator_controller.h"

#include <cassert>

namespace eng {

AnimatorTransition& AnimatorTransition::OnTrigger(std::string _trigger) {
  // Appends rather than replaces, so chained calls build up a list that must hold as a whole. The
  // threshold is a placeholder, as IF tests no number.
  conditions.push_back({std::move(_trigger), AnimatorConditionMode::IF, 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenBool(std::string _parameter, bool _value) {
  // The wanted value is folded into the mode: WhenBool("open", false) stores IF_NOT with threshold
  // 0.
  conditions.push_back({std::move(_parameter), _value ? AnimatorConditionMode::IF : AnimatorConditionMode::IF_NOT, 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::When(std::string _parameter, AnimatorConditionMode _mode, float _threshold) {
  conditions.push_back({std::move(_parameter), _mode, _threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float _normalizedTime) {
  hasExitTime = true;
  exitTime = _normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float _seconds) {
  duration = _seconds;
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string _name, float _default) {
  // Must run before the name is moved from below. The assert vanishes under NDEBUG; a duplicate
  // would then be appended, but FindParameter would keep returning the earlier one.
  assert(!FindParameter(_name) && "parameter names are unique");
  AnimatorParameter p;
  p.name = std::move(_name);
  p.type = AnimatorParameterType::FLOAT;
  p.defaultFloat = _default;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::AddInt(std::string _name, int _default) {
  assert(!FindParameter(_name) && "parameter names are unique");
  AnimatorParameter p;
  p.name = std::move(_name);
  p.type = AnimatorParameterType::INT;
  p.defaultInt = _default;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::AddBool(std::string _name, bool _default) {
  assert(!FindParameter(_name) && "parameter names are unique");
  AnimatorParameter p;
  p.name = std::move(_name);
  p.type = AnimatorParameterType::BOOL;
  p.defaultBool = _default;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string _name) {
  assert(!FindParameter(_name) && "parameter names are unique");
  AnimatorParameter p;
  p.name = std::move(_name);
  p.type = AnimatorParameterType::TRIGGER;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string _name, std::shared_ptr<const AnimatorClip> _clip) {
  assert(!FindState(_name) && "state names are unique");
  // Copies the name before the next line moves it away. An entry state already set by
  // SetEntryState is kept: adding "Hidden" then "Show" with none set leaves "Hidden".
  if (states.empty() && entryState.empty()) entryState = _name;
  states.push_back({std::move(_name), std::move(_clip), 1.0f, {}});
  return states.back();
}

void AnimatorController::SetEntryState(std::string _name) { entryState = std::move(_name); }

AnimatorTransition& AnimatorController::AddTransition(std::string _from, std::string _to) {
  assert(!_from.empty() && "use AddTransitionFromEveryState for transitions from any state");
  AnimatorTransition t;
  t.from = std::move(_from);
  t.to = std::move(_to);
  transitions.push_back(std::move(t));
  // Growing a deque at its end leaves references to its elements valid, so this one survives later
  // additions.
  return transitions.back();
}

AnimatorTransition& AnimatorController::AddTransitionFromEveryState(std::string _to) {
  // `from` stays empty, which is what marks a transition as leaving any state.
  AnimatorTransition t;
  t.to = std::move(_to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

void AnimatorController::BindFloat(std::string _property, FloatBinding _binding) {
  for (auto& [name, b] : floatBindings)
    if (name == _property) {
      // `b` refers to the stored pair, so rebinding a property replaces its function in place and
      // each name keeps a single entry.
      b = std::move(_binding);
      return;
    }
  floatBindings.emplace_back(std::move(_property), std::move(_binding));
}

void AnimatorController::BindColor(std::string _property, ColorBinding _binding) {
  for (auto& [name, b] : colorBindings)
    if (name == _property) {
      b = std::move(_binding);
      return;
    }
  colorBindings.emplace_back(std::move(_property), std::move(_binding));
}

const AnimatorState* AnimatorController::FindState(const std::string& _name) const {
  for (const AnimatorState& s : states)
    if (s.name == _name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& _name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == _name) return &p;
  return nullptr;
}

// The pointer aims into a vector, so binding another new property may reallocate and invalidate
// it.
const AnimatorController::FloatBinding* AnimatorController::FindFloatBinding(const std::string& _property) const {
  for (const auto& [name, b] : floatBindings)
    if (name == _property) return &b;
  return nullptr;
}

const AnimatorController::ColorBinding* AnimatorController::FindColorBinding(const std::string& _property) const {
  for (const auto& [name, b] : colorBindings)
    if (name == _property) return &b;
  return nullptr;
}

}  // namespace eng
