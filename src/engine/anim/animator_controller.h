#pragma once
// The state machine an animator runs: parameters with defaults, states with clips, transitions
// between them, and the bindings that apply float and colour channels. Built in code by the
// recipe of the object that carries the animator; shared through shared_ptr (the animators that
// use it keep it alive).
//
//   auto c = std::make_shared<eng::AnimatorController>();
//   c->AddFloat("speed", 1.0f).AddTrigger("show").AddTrigger("hide");
//   c->AddState("Hidden", hiddenClip);
//   c->AddState("Show", showClip).speedParameter = "speed";
//   c->AddState("Hide", hideClip).speedParameter = "speed";
//   c->AddTransitionFromEveryState("Show").OnTrigger("show");
//   c->AddTransitionFromEveryState("Hide").OnTrigger("hide");
//   c->BindFloat("alpha", [](eng::GameObject& o, float a) { o.GetComponent<CanvasGroup>()->alpha = a; });
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator_clip.h"

namespace eng {

class GameObject;

enum class AnimatorParameterType { FLOAT, INT, BOOL, TRIGGER };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::FLOAT;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// IF / IF_NOT test a bool or a trigger; GREATER / LESS a float or an int; EQUALS / NOT_EQUAL an int.
enum class AnimatorConditionMode { IF, IF_NOT, GREATER, LESS, EQUALS, NOT_EQUAL };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::IF;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  // All must hold. A transition that fires consumes the triggers it tests.
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source state's normalised time (counting
  // loops: 2.0 is the end of the second pass) reaches `exitTime`; conditions, if any, must hold too.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Cross-fade, in seconds of the animator's playback time (scaled by its speeds); 0 cuts.
  float duration = 0.0f;
  // Any-state transitions only: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;

  AnimatorTransition& OnTrigger(std::string _trigger);
  AnimatorTransition& WhenBool(std::string _parameter, bool _value);
  AnimatorTransition& When(std::string _parameter, AnimatorConditionMode _mode, float _threshold);
  AnimatorTransition& ExitTime(float _normalizedTime);
  AnimatorTransition& Duration(float _seconds);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimatorClip> clip;  // may be null: an empty state that holds the pose
  float speed = 1.0f;
  // A float parameter that multiplies `speed` (empty: none). The "speed" of a screen's show and
  // hide states, the drifting idle speed of a loot box.
  std::string speedParameter;
};

class AnimatorController {
 public:
  using FloatBinding = std::function<void(GameObject& _target, float _value)>;
  using ColorBinding = std::function<void(GameObject& _target, const glm::vec4& _color)>;

  AnimatorController& AddFloat(std::string _name, float _default = 0.0f);
  AnimatorController& AddInt(std::string _name, int _default = 0);
  AnimatorController& AddBool(std::string _name, bool _default = false);
  AnimatorController& AddTrigger(std::string _name);

  // The first state added is the entry state unless SetEntryState names another. The returned
  // reference stays valid while the controller lives.
  AnimatorState& AddState(std::string _name, std::shared_ptr<const AnimatorClip> _clip);
  void SetEntryState(std::string _name);

  // Transitions are tried in the order added, any-state ones before those of the current state.
  AnimatorTransition& AddTransition(std::string _from, std::string _to);
  AnimatorTransition& AddTransitionFromEveryState(std::string _to);

  // How FLOAT and COLOR channels of clips reach the objects (the UI's alpha, a material's tint).
  void BindFloat(std::string _property, FloatBinding _binding);
  void BindColor(std::string _property, ColorBinding _binding);

  const std::deque<AnimatorParameter>& Parameters() const { return parameters; }
  const std::deque<AnimatorState>& States() const { return states; }
  const std::deque<AnimatorTransition>& Transitions() const { return transitions; }
  const std::string& EntryState() const { return entryState; }
  const AnimatorState* FindState(const std::string& _name) const;
  const AnimatorParameter* FindParameter(const std::string& _name) const;
  const FloatBinding* FindFloatBinding(const std::string& _property) const;
  const ColorBinding* FindColorBinding(const std::string& _property) const;

 private:
  std::deque<AnimatorParameter> parameters;
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> transitions;
  std::string entryState;
  std::vector<std::pair<std::string, FloatBinding>> floatBindings;
  std::vector<std::pair<std::string, ColorBinding>> colorBindings;
};

}  // namespace eng
