/*
 * Plays a controller's states as a state machine over clips. Each Tick takes at most one
 * transition, moves the current and the fading state on in normalised time (1 is one clip length),
 * queues the events passed, writes the pose if it is needed and calls the event handlers last.
 * SetController comes first, since it resolves names into the indices Tick uses; parameter setters
 * only store values for the next Tick. `stateSerial` rises with every state start, which marks
 * queued events as outdated. A pose not written stays pending for ApplyPose.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
// A looping state passes its events at most this many times in one tick, however long the tick.
constexpr double MAX_PASSES_PER_TICK = 8.0;

// Position of the element named `_name`, or -1.
template <typename List>
int IndexOf(const List& _list, const std::string& _name) {
  // With duplicate names the first one wins.
  for (size_t i = 0; i < _list.size(); ++i)
    if (_list[i].name == _name) return static_cast<int>(i);
  return -1;
}

const char* TypeName(AnimatorParameterType _type) {
  switch (_type) {
    case AnimatorParameterType::FLOAT: return "float";
    case AnimatorParameterType::INT: return "int";
    case AnimatorParameterType::BOOL: return "bool";
    case AnimatorParameterType::TRIGGER: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- set-up and lifecycle -------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<AnimatorController> _controller) {
  ApplyPose();  // the held-back pose belongs to the old controller's states
  controller = std::move(_controller);
  resolved.clear();
  channelTargets.clear();
  transitionFrom.clear();
  transitionTo.clear();
  conditionValues.clear();
  anyStateTransitions.clear();
  stateTransitions.clear();
  speedValues.clear();
  pending.clear();
  state = -1;
  // Raised even when there is no new controller: if a handler called this, DeliverEvents must drop
  // the rest of the old states' events.
  ++stateSerial;
  if (!controller) return;
  auto indexOf = [&](const std::string& _name) { return IndexOf(controller->States(), _name); };
  for (const AnimatorTransition& t : controller->Transitions()) {
    int to = indexOf(t.to);
    assert(to >= 0 && "a transition leads to a state of its controller");
    if (to < 0) Log::Warning("ANIM", "transition to unknown state '{}' on '{}' is ignored", t.to, name);
    // -1 stands for a transition from any state.
    int from = t.from.empty() ? -1 : indexOf(t.from);
    assert((t.from.empty() || from >= 0) && "a transition starts at a state of its controller");
    // An unknown source also leaves `from` at -1 and would pass for any state, so the target is
    // voided to keep the transition out of both lists.
    if (!t.from.empty() && from < 0) to = -1;
    // Filled for ignored transitions too, so one index means the same transition here, in
    // transitionFrom and transitionTo, and in the controller's list.
    std::vector<int>& indices = conditionValues.emplace_back();
    for (const AnimatorCondition& c : t.conditions) {
      indices.push_back(IndexOf(controller->Parameters(), c.parameter));
      if (indices.back() < 0)
        Log::Warning("ANIM", "transition to '{}' on '{}' tests unknown parameter '{}'", t.to, name, c.parameter);
    }
    transitionFrom.push_back(from);
    transitionTo.push_back(to);
  }
  stateTransitions.resize(controller->States().size());
  // The lists keep the controller's order, which makes it the priority order: TryTransitions takes
  // the first candidate that qualifies.
  for (size_t i = 0; i < transitionTo.size(); ++i) {
    if (transitionTo[i] < 0) continue;
    const int index = static_cast<int>(i);
    if (transitionFrom[i] < 0)
      anyStateTransitions.push_back(index);
    else
      stateTransitions[static_cast<size_t>(transitionFrom[i])].push_back(index);
  }
  for (const AnimatorState& s : controller->States())
    speedValues.push_back(s.speedParameter.empty() ? -1 : IndexOf(controller->Parameters(), s.speedParameter));
  ResetParameters();
  ResetToEntry();
}

void Animator::ResetParameters() {
  values.clear();
  if (!controller) return;
  // One value per parameter in the controller's order, so an index found in Parameters() is valid
  // in `values`.
  for (const AnimatorParameter& p : controller->Parameters())
    values.push_back({p.type, p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::BOOL && p.defaultBool});
}

void Animator::ResetToEntry() {
  if (!controller || controller->States().empty()) {
    state = -1;
    return;
  }
  // A trigger raised before the restart must not fire a transition out of the entry state. The
  // other parameters keep their values.
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i].type == AnimatorParameterType::TRIGGER) values[i].b = false;
  int entry = IndexOf(controller->States(), controller->EntryState());
  if (entry < 0) WarnOnce(fmt::format("no entry state '{}'; starting in the first", controller->EntryState()));
  StartState(std::max(entry, 0), 0.0, 0.0f);
}

void Animator::Awake() {
  AnimatorSystem::Get().Register(this);
  registered = true;
}

void Animator::OnEnable() {
  // The restart waits until here, so while the object is inactive CurrentStateName still reports
  // the state it was in.
  if (resetOnEnable) ResetToEntry();
  resetOnEnable = false;
}

void Animator::OnDisable() {
  // Frozen or restarting, the objects keep the pose of the last tick, culled or not.
  if (!IsDestroying()) ApplyPose();
  // Only a deactivated object starts over; a disabled component (a skittle turned ragdoll) keeps
  // its pose and state.
  if (!keepStateOnDisable && !gameObject->ActiveInHierarchy()) resetOnEnable = true;
}

void Animator::OnDestroy() {
  // The world or its animator system can be gone before this object, so both are tested.
  if (registered && World::Exists())
    if (auto* system = World::Current().GetSystem<AnimatorSystem>()) system->Unregister(this);
  registered = false;
}

// ---- parameters -----------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& _text) {
  // Many of these warnings come from Tick and would otherwise repeat every frame.
  if (std::find(warned.begin(), warned.end(), _text) != warned.end()) return;
  warned.push_back(_text);
  Log::Warning("ANIM", "{} (on '{}')", _text, name);
}

// Lookup for the setters: an unknown name or a wrong type warns once and gives nullptr, and the
// call then changes nothing. The pointer lasts only until ResetParameters rebuilds `values`.
Animator::ParameterValue* Animator::FindValue(const std::string& _name, AnimatorParameterType _type,
                                              const char* _operation) {
  int index = controller ? IndexOf(controller->Parameters(), _name) : -1;
  if (index < 0) {
    WarnOnce(fmt::format("{}: no parameter '{}'", _operation, _name));
    return nullptr;
  }
  ParameterValue& v = values[static_cast<size_t>(index)];
  if (v.type != _type) {
    WarnOnce(fmt::format("{}: parameter '{}' is of type {}", _operation, _name, TypeName(v.type)));
    return nullptr;
  }
  return &v;
}

// Lookup for the getters: it does not warn, and they answer 0 or false for an unknown name or
// another type. GetFloat on an int parameter holding 3 gives 0.
const Animator::ParameterValue* Animator::FindValue(const std::string& _name) const {
  int index = controller ? IndexOf(controller->Parameters(), _name) : -1;
  return index < 0 ? nullptr : &values[static_cast<size_t>(index)];
}

void Animator::SetFloat(const std::string& _name, float _value) {
  if (auto* v = FindValue(_name, AnimatorParameterType::FLOAT, "SetFloat")) v->f = _value;
}
void Animator::SetInteger(const std::string& _name, int _value) {
  if (auto* v = FindValue(_name, AnimatorParameterType::INT, "SetInteger")) v->i = _value;
}
void Animator::SetBool(const std::string& _name, bool _value) {
  if (auto* v = FindValue(_name, AnimatorParameterType::BOOL, "SetBool")) v->b = _value;
}
void Animator::SetTrigger(const std::string& _name) {
  // Stays set until a transition that tests it is taken, ResetTrigger is called or the animator
  // returns to its entry state.
  if (auto* v = FindValue(_name, AnimatorParameterType::TRIGGER, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& _name) {
  if (auto* v = FindValue(_name, AnimatorParameterType::TRIGGER, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(const std::string& _name) const {
  const ParameterValue* v = FindValue(_name);
  return v && v->type == AnimatorParameterType::FLOAT ? v->f : 0.0f;
}
int Animator::GetInteger(const std::string& _name) const {
  const ParameterValue* v = FindValue(_name);
  return v && v->type == AnimatorParameterType::INT ? v->i : 0;
}
bool Animator::GetBool(const std::string& _name) const {
  const ParameterValue* v = FindValue(_name);
  return v && v->type == AnimatorParameterType::BOOL && v->b;
}
bool Animator::IsTriggerSet(const std::string& _name) const {
  const ParameterValue* v = FindValue(_name);
  return v && v->type == AnimatorParameterType::TRIGGER && v->b;
}
bool Animator::HasParameter(const std::string& _name) const { return FindValue(_name) != nullptr; }

// ---- states ---------------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return controller && state >= 0 ? controller->States()[static_cast<size_t>(state)].name : none;
}

void Animator::Play(const std::string& _state, float _normalizedTime) {
  int index = controller ? IndexOf(controller->States(), _state) : -1;
  if (index < 0) {
    WarnOnce(fmt::format("Play: no state '{}'", _state));
    return;
  }
  // Negative times start at 0. Times above 1 are kept: 2.25 starts a looping clip a quarter into
  // its third pass.
  StartState(index, std::max(0.0f, _normalizedTime), 0.0f);
}

void Animator::CrossFade(const std::string& _state, float _durationSeconds) {
  int index = controller ? IndexOf(controller->States(), _state) : -1;
  if (index < 0) {
    WarnOnce(fmt::format("CrossFade: no state '{}'", _state));
    return;
  }
  // A duration of 0 or less switches at once, without a fade.
  StartState(index, 0.0, _durationSeconds);
}

void Animator::StartState(int _state, double _normalizedTime, float _fadeSeconds) {
  if (_fadeSeconds > 0.0f && state >= 0) {
    // An interrupted fade drops its oldest state: only the last two take part.
    fadeFrom = state;
    // The old state goes on from where it was and keeps moving during the fade, but Tick collects
    // events for the new state only.
    fadeFromTime = normalizedTime;
    fadeDuration = _fadeSeconds;
    fadeElapsed = 0.0f;
  } else {
    fadeFrom = -1;
  }
  state = _state;
  normalizedTime = _normalizedTime;
  // Lets the first tick include an event lying exactly on the start time, which the usual range
  // leaves out.
  freshState = true;
  ++stateSerial;
}

// All conditions must hold, so a transition without any holds at once.
bool Animator::ConditionsHold(size_t _transition) const {
  const auto& conditions = controller->Transitions()[_transition].conditions;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const AnimatorCondition& c = conditions[k];
    const int index = conditionValues[_transition][k];
    // An unknown parameter fails the transition in every mode, IF_NOT included.
    if (index < 0) return false;
    const ParameterValue* v = &values[static_cast<size_t>(index)];
    float number = v->type == AnimatorParameterType::INT ? static_cast<float>(v->i) : v->f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::IF: ok = v->b; break;
      case AnimatorConditionMode::IF_NOT: ok = !v->b; break;
      case AnimatorConditionMode::GREATER: ok = number > c.threshold; break;
      case AnimatorConditionMode::LESS: ok = number < c.threshold; break;
      case AnimatorConditionMode::EQUALS: ok = number == c.threshold; break;
      case AnimatorConditionMode::NOT_EQUAL: ok = number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(size_t _transition) {
  // Called for the transition taken and no other: a trigger tested by a rejected candidate stays
  // set for a later tick.
  for (int index : conditionValues[_transition])
    if (index >= 0 && values[static_cast<size_t>(index)].type == AnimatorParameterType::TRIGGER)
      values[static_cast<size_t>(index)].b = false;
}

bool Animator::TryTransitions() {
  const auto& transitions = controller->Transitions();
  // Any-state transitions win over the current state's own.
  auto take = [&](const std::vector<int>& _candidates, bool _anyState) {
    for (int candidate : _candidates) {
      const size_t i = static_cast<size_t>(candidate);
      const AnimatorTransition& t = transitions[i];
      const int to = transitionTo[i];
      // Without this, an any-state transition whose bool stays true would restart its own target
      // on every tick.
      if (_anyState && to == state && !t.canTransitionToSelf) continue;
      // Normalised time is not wrapped by looping, so an exit time of 0.9 holds back the first
      // pass only: at 1.2 it is already met. The margin absorbs rounding.
      if (t.hasExitTime && normalizedTime < t.exitTime - 1e-6) continue;
      if (!ConditionsHold(i)) continue;
      ConsumeTriggers(i);
      StartState(to, 0.0, t.duration);
      return true;
    }
    return false;
  };
  if (take(anyStateTransitions, true)) return true;
  // A state added after SetController has no transitions of its own.
  const size_t from = static_cast<size_t>(state);
  return from < stateTransitions.size() && take(stateTransitions[from], false);
}

float Animator::StateRate(int _state) {
  const AnimatorState& s = controller->States()[static_cast<size_t>(_state)];
  float parameter = 1.0f;
  if (!s.speedParameter.empty()) {
    const size_t at = static_cast<size_t>(_state);
    // A state without an entry in speedValues, added after SetController, has its parameter looked
    // up by name each time.
    const int index = at < speedValues.size() ? speedValues[at] : IndexOf(controller->Parameters(), s.speedParameter);
    const ParameterValue* v = index < 0 ? nullptr : &values[static_cast<size_t>(index)];
    if (v && v->type == AnimatorParameterType::FLOAT)
      parameter = v->f;
    else
      WarnOnce(fmt::format("state '{}': no float speed parameter '{}'", s.name, s.speedParameter));
  }
  // The three factors multiply: 2 for the animator, 0.5 for the state and 1.5 from the parameter
  // give 1.5.
  float rate = speed * s.speed * parameter;
  // Zero times infinity ends up here. NaN must not reach normalisedTime, where it would stay and
  // spoil every later sum.
  if (std::isnan(rate)) {
    WarnOnce(fmt::format("state '{}': playback speed is not a number; holding", s.name));
    return 0.0f;
  }
  // States do not play backwards; a negative rate holds them still.
  return std::max(0.0f, rate);
}

// Returns the step to add, in clip lengths: 0.1 s at rate 2 in a clip of 0.5 s is 0.4. A state
// without a clip counts as a one-shot of one second.
double Animator::Advance(int _state, float _seconds, double _normalizedTime) {
  const AnimatorClip* clip = controller->States()[static_cast<size_t>(_state)].clip.get();
  float rate = StateRate(_state);
  bool loop = clip && clip->loop;
  float length = clip ? clip->length : 1.0f;
  if (_seconds <= 0.0f || rate <= 0.0f) return 0.0;
  // No finite step exists here. A looping clip makes one full pass; a one-shot goes to its end,
  // from 0.3 by 0.7, and stays put once past it.
  if (std::isinf(rate) || length <= 0.0f)
    return loop ? 1.0 : std::max(0.0, 1.0 - _normalizedTime);
  double step = static_cast<double>(_seconds) * rate / length;
  // A one-shot is not stopped at 1: its time runs on, so exit times beyond the end can be reached,
  // and SampleState holds the last frame.
  return loop ? std::min(step, MAX_PASSES_PER_TICK) : step;
}

// Queues the events in the range from `_from`, normally excluded, to `_to`, included. An event on
// the border of two ticks thus belongs to the earlier one.
void Animator::CollectEvents(int _state, double _from, double _to, bool _includeFrom) {
  const AnimatorClip* clip = controller->States()[static_cast<size_t>(_state)].clip.get();
  if (!clip || clip->events.empty()) return;
  // A one-shot clip held past its end has no event left to pass (none lies beyond 1).
  if (!clip->loop && !_includeFrom && _from >= 1.0) return;
  std::vector<const AnimationEvent*>& sorted = eventOrder;
  sorted.clear();
  for (const AnimationEvent& e : clip->events) sorted.push_back(&e);
  // Stable, so events with equal times keep the clip's order.
  std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->time < b->time; });
  auto due = [&](double _at) { return (_includeFrom ? _at >= _from : _at > _from) && _at <= _to + 1e-9; };
  double lastPass = clip->loop ? std::floor(_to) : 0.0;
  // Each pass the range touches is tried. From 0.8 to 2.1, an event a quarter into the clip lies
  // at 0.25, 1.25 and 2.25, and only 1.25 is due.
  for (double pass = clip->loop ? std::floor(_from) : 0.0; pass <= lastPass; pass += 1.0)
    for (const AnimationEvent* e : sorted) {
      // In a clip of zero length the events sit at the end of the pass, which the full step from
      // Advance reaches.
      double at = pass + (clip->length > 0.0f ? e->time / clip->length : 1.0);
      if (due(at)) pending.push_back({*e, stateSerial});
    }
}

void Animator::Tick(float _seconds, bool _drawn) {
  if (!controller || state < 0) return;
  if (!(_seconds > 0.0f)) _seconds = 0.0f;  // negative and NaN frames do not run time backwards
  // Taken before time moves, so a newly entered state already receives this frame's seconds.
  TryTransitions();

  double before = normalizedTime;
  normalizedTime += Advance(state, _seconds, normalizedTime);
  CollectEvents(state, before, normalizedTime, freshState);
  freshState = false;

  if (fadeFrom >= 0) {
    fadeFromTime += Advance(fadeFrom, _seconds, fadeFromTime);
    float rate = StateRate(state);
    // The fade runs at the new state's rate: 0.2 s at rate 2 takes 0.1 s, and at rate 0 the fade
    // stands still. An infinite rate ends it at once, which also avoids infinity times a zero
    // frame.
    fadeElapsed = std::isinf(rate) ? fadeDuration : fadeElapsed + _seconds * rate;
    if (fadeElapsed >= fadeDuration) fadeFrom = -1;
  }
  // The last value is the new state's share: 0.05 s into a fade of 0.2 s it is 0.25, and without a
  // fade it is 1.
  pendingPose = {state, normalizedTime, fadeFrom, fadeFromTime,
                 fadeFrom >= 0 && fadeDuration > 0.0f ? fadeElapsed / fadeDuration : 1.0f};
  posePending = true;
  // An undrawn tick skips sampling and writing; the next tick replaces its pose unless ApplyPose
  // is called first.
  if (_drawn || cullingMode == AnimatorCullingMode::ALWAYS_ANIMATE) ApplyPose();
  // Last, because handlers may start another state or replace the controller, and the steps above
  // work on the current one.
  DeliverEvents();
}

// ---- pose and events ------------------------------------------------------------------------

const AnimatorPose* Animator::SampleState(int _state, double _normalizedTime, AnimatorPose& _buffer, bool _shared) const {
  const AnimatorClip* clip = controller->States()[static_cast<size_t>(_state)].clip.get();
  if (!clip) return &_buffer;
  // A looping clip uses the fraction, 2.3 becoming 0.3; a one-shot stays at its end.
  double t = clip->loop ? _normalizedTime - std::floor(_normalizedTime) : std::min(_normalizedTime, 1.0);
  // The result may be the clip's own sample instead of `_buffer`, so callers must read through the
  // returned pointer and not change it.
  if (_shared && clip->cacheSamples) return &clip->SampleShared(static_cast<float>(t));
  clip->Sample(_buffer, static_cast<float>(t));
  return &_buffer;
}

GameObject* Animator::TargetOf(size_t _channel, const std::string& _path) {
  // A clip writes the same channels in the same order every tick: one comparison finds the target.
  if (_channel >= channelTargets.size()) channelTargets.resize(_channel + 1);
  auto& [path, ref] = channelTargets[_channel];
  // The path is compared too, since a state change or a fade can put another object at this
  // position.
  if (path == _path)
    if (GameObject* g = ref.Get()) return g;
  path = _path;
  ref = Ref<GameObject>(Resolve(_path));
  return ref.Get();
}

// Finds the object for a path, the empty path being the animator's own. An entry whose object is
// missing or destroyed is searched for again on each call, so one created later is picked up.
GameObject* Animator::Resolve(const std::string& _path) {
  if (_path.empty()) return gameObject;
  for (auto& [path, ref] : resolved)
    if (path == _path) {
      if (GameObject* g = ref.Get()) return g;
      Transform* t = transform->Find(_path);
      ref = t ? Ref<GameObject>(t->gameObject) : Ref<GameObject>();
      return ref.Get();
    }
  Transform* t = transform->Find(_path);
  resolved.emplace_back(_path, t ? Ref<GameObject>(t->gameObject) : Ref<GameObject>());
  return resolved.back().second.Get();
}

void Animator::ApplyPose() {
  if (!posePending || !controller) return;
  ApplyPose(pendingPose);
}

void Animator::ApplyPose(const PoseSource& _source) {
  // Cleared before anything is written: a property binding that deactivates the object leads
  // through OnDisable back to ApplyPose, which must then do nothing.
  posePending = false;
  poseTo.Clear();
  const AnimatorPose* pose = SampleState(_source.state, _source.normalizedTime, poseTo, true);
  if (_source.fadeFrom >= 0) {
    // Sampled into its own buffer: the shared sample of the state above must stay as it is.
    poseFrom.Clear();
    SampleState(_source.fadeFrom, _source.fadeFromTime, poseFrom, false);
    AnimatorPose::Blend(poseFrom, *pose, _source.weight, poseOut);
    pose = &poseOut;
  }
  const auto channels = pose->Channels();
  for (size_t i = 0; i < channels.size(); ++i) {
    const AnimatorPose::Channel& c = channels[i];
    GameObject* target = TargetOf(i, c.path);
    if (!target) {
      WarnOnce(fmt::format("no object '{}' below the animator", c.path));
      // Only this channel is lost; the others are still applied.
      continue;
    }
    // What did not move is not set again, so nothing below it drops its cached world pose.
    Transform& t = target->transform;
    switch (c.kind) {
      case AnimatorChannelKind::POSITION:
        if (t.GetLocalPosition() != glm::vec3(c.value)) t.SetLocalPosition(glm::vec3(c.value));
        break;
      case AnimatorChannelKind::ROTATION: {
        // glm's constructor takes w first, while the channel keeps it in the fourth component.
        const glm::quat q(c.value.w, c.value.x, c.value.y, c.value.z);
        if (t.GetLocalRotation() != glm::normalize(q)) t.SetLocalRotation(q);  // it stores q normalised
        break;
      }
      case AnimatorChannelKind::SCALE:
        if (t.GetLocalScale() != glm::vec3(c.value)) t.SetLocalScale(glm::vec3(c.value));
        break;
      case AnimatorChannelKind::FLOAT:
        // Covers a property that was never bound as well as one bound to an empty function. Unlike
        // the transform channels, the value is passed on even when it has not changed.
        if (auto* b = controller->FindFloatBinding(c.property); b && *b)
          (*b)(*target, c.value.x);
        else
          WarnOnce(fmt::format("no binding for float property '{}'", c.property));
        break;
      case AnimatorChannelKind::COLOR:
        if (auto* b = controller->FindColorBinding(c.property); b && *b)
          (*b)(*target, c.value);
        else
          WarnOnce(fmt::format("no binding for colour property '{}'", c.property));
        break;
    }
  }
}

void Animator::DeliverEvents() {
  if (pending.empty()) return;
  std::vector<PendingEvent> batch;
  // Handlers may add to or clear `pending`, so the loop runs over a list of its own.
  batch.swap(pending);
  for (PendingEvent& p : batch) {
    // Destroy is deferred, so `this` outlives the handlers. A handler that destroyed, deactivated
    // or disabled the animator, or changed its state, ends the batch.
    if (IsDestroying() || !IsActiveAndEnabled() || p.serial != stateSerial) break;
    if (p.event.callback) p.event.callback();
    // Tests destruction alone: a callback that merely changed the state still has its own event's
    // name announced, and the batch ends at the next event.
    if (IsDestroying()) break;
    if (!p.event.name.empty()) onAnimationEvent.Invoke(p.event.name);
  }
  // Hand the buffer back for the next tick's events, unless a handler queued some meanwhile.
  batch.clear();
  if (pending.empty()) pending.swap(batch);
}

}  // namespace eng
