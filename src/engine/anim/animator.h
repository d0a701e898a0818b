#pragma once
// The animator: a component that runs an AnimatorController on its object's tree. Game code sets
// parameters and triggers; the animator picks transitions, advances the current clip, cross-fades,
// applies the pose and delivers animation events.
//
// Timing: every animator advances once per frame after Update, routines and tweens and before
// LateUpdate (AnimatorSystem: the app installs it; a bare world gets it with its first animator,
// so make that one outside the frame's system passes). GAME_TIME animators
// follow Time::deltaTime and stop at time scale 0; UNSCALED_TIME ones follow
// Time::unscaledDeltaTime, so screens still animate while the game is paused.
//
// One tick: (1) at most one transition is taken, any-state transitions first, then those of the
// current state, in the order they were added; (2) the current state (also one entered in step 1)
// and the one fading out advance by dt x speed x state speed x speed parameter; (3) the pose is
// applied; (4) the events the current state passed are delivered. A handler may set parameters,
// Play another state, or deactivate or destroy the object: the events still pending in that tick
// are then dropped. States that are fading out raise no events.
//
// Deactivating the object returns the animator to its entry state with triggers cleared (unless
// keepStateOnDisable); disabling only the component freezes it where it is.
//
// Culling: with CULL_UPDATE_TRANSFORMS, while nothing draws the world (headless, or no render
// system) a tick runs the clock, transitions and events but leaves the objects where they are.
// The pose that tick would have applied is applied later, exactly as it was: on the first tick
// that is drawn, when the animator is disabled or its object deactivated, or on ApplyPose().
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace eng {

enum class AnimatorUpdateMode { GAME_TIME, UNSCALED_TIME };
enum class AnimatorCullingMode { ALWAYS_ANIMATE, CULL_UPDATE_TRANSFORMS };

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Resets to the entry state with the parameters' defaults. The animator shares ownership.
  void SetController(std::shared_ptr<AnimatorController> _controller);
  const AnimatorController* GetController() const { return controller.get(); }

  // Multiplies every state's playback; usually 1. Negative or NaN speeds count as 0; an infinite
  // one (a screen's "speed" of 1 / 0 s) finishes a one-shot clip within one tick, end event included.
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::GAME_TIME;
  bool keepStateOnDisable = false;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::ALWAYS_ANIMATE;

  // Parameters. An unknown name or a type that does not match logs an "ANIM" warning and changes
  // nothing; getters then return 0 / false.
  void SetFloat(const std::string& _name, float _value);
  void SetInteger(const std::string& _name, int _value);
  void SetBool(const std::string& _name, bool _value);
  // A trigger stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(const std::string& _name);
  void ResetTrigger(const std::string& _name);
  float GetFloat(const std::string& _name) const;
  int GetInteger(const std::string& _name) const;
  bool GetBool(const std::string& _name) const;
  bool IsTriggerSet(const std::string& _name) const;
  bool HasParameter(const std::string& _name) const;

  // Jumps to a state at once (no cross-fade), at `_normalizedTime` of its clip; the pose follows
  // on the next tick. An unknown state logs a warning and changes nothing.
  void Play(const std::string& _state, float _normalizedTime = 0.0f);
  // Like a transition of `_durationSeconds` to `_state`, started now.
  void CrossFade(const std::string& _state, float _durationSeconds);

  // "" before a controller is set.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& _state) const { return CurrentStateName() == _state; }
  // Of the current state: 0 at its start, 1 at the end of one pass, counting on past 1 (loops and
  // held one-shot clips alike).
  float NormalizedTime() const { return static_cast<float>(normalizedTime); }
  bool IsInTransition() const { return fadeFrom >= 0; }

  // Raised for every delivered event that has a name, after the event's own callback.
  Event<const std::string&> onAnimationEvent;

  // Advances by `_seconds` of this animator's clock (before speeds) and applies the pose. The
  // frame does this (culling as set); tests and tools may call it directly.
  void Tick(float _seconds) { Tick(_seconds, true); }
  // Applies the pose of the last tick if culling held it back; code about to read the animated
  // objects calls this.
  void ApplyPose();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  // What one tick's pose is made of: the states and their times, and the fade's weight.
  struct PoseSource {
    int state = -1;
    double normalizedTime = 0.0;
    int fadeFrom = -1;
    double fadeFromTime = 0.0;
    float weight = 1.0f;
  };
  struct ParameterValue {
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct PendingEvent {
    AnimationEvent event;  // a copy: a handler may change the clip or the controller
    unsigned serial;
  };
  void ResetToEntry();
  void ResetParameters();
  ParameterValue* FindValue(const std::string& _name, AnimatorParameterType _type, const char* _operation);
  const ParameterValue* FindValue(const std::string& _name) const;
  bool ConditionsHold(size_t _transition) const;
  void ConsumeTriggers(size_t _transition);
  bool TryTransitions();
  void StartState(int _state, double _normalizedTime, float _fadeSeconds);
  float StateRate(int _state);
  double Advance(int _state, float _seconds, double _normalizedTime);
  void CollectEvents(int _state, double _from, double _to, bool _includeFrom);
  void Tick(float _seconds, bool _drawn);
  // The state's pose: in `_buffer`, or the clip's shared sample when `_shared` and it caches.
  const AnimatorPose* SampleState(int _state, double _normalizedTime, AnimatorPose& _buffer, bool _shared) const;
  GameObject* TargetOf(size_t _channel, const std::string& _path);
  void ApplyPose(const PoseSource& _source);
  void DeliverEvents();
  GameObject* Resolve(const std::string& _path);
  void WarnOnce(const std::string& _text);

  std::shared_ptr<AnimatorController> controller;
  std::vector<ParameterValue> values;      // parallel to the controller's parameters
  std::vector<int> transitionFrom;         // per transition: source state, -1 for any state
  std::vector<int> transitionTo;           // per transition: target state, -1 when unknown
  std::vector<std::vector<int>> conditionValues;  // per transition and condition: index into values, -1 when unknown
  int state = -1;                          // index into the controller's states
  double normalizedTime = 0.0;
  bool freshState = false;                 // events at the state's first instant are still due
  int fadeFrom = -1;                       // state fading out, or -1
  double fadeFromTime = 0.0;
  float fadeDuration = 0.0f;
  float fadeElapsed = 0.0f;
  unsigned stateSerial = 0;                // moves on with every change of state
  bool posePending = false;                // culling held back the pose of `pendingPose`
  PoseSource pendingPose;
  bool resetOnEnable = false;
  bool registered = false;
  std::vector<PendingEvent> pending;
  AnimatorPose poseFrom, poseTo, poseOut;
  std::vector<std::pair<std::string, Ref<GameObject>>> resolved;
  std::vector<std::pair<std::string, Ref<GameObject>>> channelTargets;  // by channel index, as last applied
  std::vector<std::string> warned;
};

}  // namespace eng
