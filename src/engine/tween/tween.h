#pragma once
// A tween: something that changes over time (a value, a shake, a delayed call, a sequence of
// them), with an ease, a delay, loops, callbacks and a target it dies with.
//
// Tweens are made by the factories in engine/tween/tweens.h, owned by the world's TweenManager
// (or by the sequence they were added to) and used through handles (TweenHandle, SequenceHandle),
// which stay safe to call after the tween completed or was killed: they then do nothing.
//
// Timing: a tween first advances in the frame after the one that created it, by that frame's game
// time (or real time with SetUpdate(true)). Its delay runs first; when the delay is over the tween
// starts: it reads its start values and calls OnStart. Time left over from the frame in which the
// delay ends goes into the tween. When the last loop ends the tween lands exactly on its end value,
// calls OnComplete, then OnKill, and is dropped.
//
// Death: a tween whose target or link (SetTarget, SetLink; the transform factories set the target
// to the transform's object) is destroyed, or scheduled for destruction, dies silently: no
// callback runs, and the object is never touched again.
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType {
  RESTART,      // every loop runs from the start again
  YOYO,         // odd loops run backwards
  INCREMENTAL,  // every loop continues from where the last one ended (values only)
};

using TweenCallback = std::function<void()>;

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. Timing settings (delay, loops, real time) of a tween already added to a sequence
  // are fixed by its placement and ignored.
  void SetEase(Ease _ease);
  void SetEase(EaseCurve _curve);
  void SetDelay(float _seconds);
  // `_count` loops (-1: forever; inside a sequence forever counts as once).
  void SetLoops(int _count, LoopType _type = LoopType::RESTART);
  // True: advances by real time, ignoring the time scale (screen fades while the game is paused).
  void SetUpdate(bool _realTime);
  // The object the tween animates: Kill(target) finds it by this, and it dies with it.
  void SetTarget(Object* _target);
  // Another object the tween dies with.
  void SetLink(Object* _object);
  // The end value is an offset from the start value.
  void SetRelative(bool _relative = true);
  void OnStart(TweenCallback _callback);
  void OnUpdate(TweenCallback _callback);  // after every step, with the new value already set
  void OnStepComplete(TweenCallback _callback);  // at the end of every loop
  void OnComplete(TweenCallback _callback);
  void OnKill(TweenCallback _callback);  // when it goes, completed or killed (not when its target died)

  // Control. Calls from inside the tween's own callbacks are safe. A tween nested in a sequence
  // follows its sequence: Kill drops it from the sequence, the other controls are ignored.
  void Kill(bool _complete = false);
  // Jumps to the end (of the current loop when it loops forever), running the callbacks on the way.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const { return !Stopped(); }
  bool IsPlaying() const;
  bool IsComplete() const { return completed; }
  bool IsNested() const { return parent != nullptr; }
  // Seconds since the end of the delay, all loops counted or the current one only.
  float Elapsed(bool _includeLoops = true) const;
  // Seconds of one loop, or of all (infinity when it loops forever).
  float Duration(bool _includeLoops = true) const;
  // The target, or nullptr when none was set or it is gone.
  Object* Target() const { return target.Get(); }

 protected:
  Tween() = default;
  explicit Tween(float _duration) : duration(_duration > 0.0f ? _duration : 0.0) {}

  // Reads the start values; called once, when the tween starts.
  virtual void Startup() {}
  // Sets the value for eased progress `_eased` (1 at the end) in loop `_loop` (counted only for
  // incremental loops, else 0).
  virtual void Apply(float /*_eased*/, int /*_loop*/) {}
  // Moves from playhead `_from` to `_to` (seconds after the start); values only by default.
  virtual void Render(double _from, double _to, bool _callbacks);
  // Puts the values back to where they were at the start, without callbacks (a restarting loop).
  virtual void Rewind();
  // A nested target died (sequences).
  virtual bool DescendantTargetDead() const { return false; }
  // Drops every function held, so captured handles cannot keep the tween alive in a cycle.
  virtual void Release();

  // Moves the playhead to `_to`, starting the tween first if needed, then runs OnUpdate and, on
  // reaching the end, OnComplete.
  void Move(double _to, bool _callbacks);
  double FullDuration() const;
  // Loop index and time within it at playhead `_t`; a loop's end belongs to that loop.
  void LoopAt(double _t, int& _loop, double& _local) const;
  float EaseProgress(float _progress) const;
  bool TargetAlive() const;
  // Kills the outermost tween without callbacks.
  void DieSilently();
  // This tween or one of the sequences holding it was killed.
  bool Stopped() const;

  static constexpr double EPSILON = 1e-6;  // frame sums of 1/60 land a hair off exact boundaries

  double duration = 0.0;
  double delay = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::RESTART;
  Ease ease = DEFAULT_EASE;
  EaseCurve customEase;
  bool realTime = false;
  bool relative = false;
  bool started = false;
  double position = 0.0;  // seconds since the start, all loops

 private:
  friend class TweenManager;
  friend class SequenceTween;

  // One frame of the outermost tween.
  void Tick(float _gameDt, float _realDt);
  // Reached the end: completed, killed, OnKill.
  void Finish();

  Tween* parent = nullptr;  // the sequence holding this tween; it owns us, so it outlives us
  Ref<Object> target;
  Ref<Object> link;
  bool hasTarget = false;
  bool hasLink = false;
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  double delayElapsed = 0.0;
  bool ended = false;  // the playhead is at the end (OnComplete ran for this pass)
  bool killed = false;
  bool completed = false;
  bool paused = false;
  bool ticking = false;  // inside Tick or Complete: a Complete from a callback waits for the step
  bool completeRequested = false;
  long long addedFrame = -1;  // frame in which the manager got it (first advanced the frame after)
};

// The operations shared by tween and sequence handles; each setter returns the handle again, so
// calls chain: Tweens::Move(t, p, 1.0f).SetEase(Ease::LINEAR).OnComplete(...).
template <typename Self>
class TweenControls {
 public:
  TweenControls() = default;
  explicit TweenControls(std::shared_ptr<Tween> _tween) : tween(std::move(_tween)) {}

  Self SetEase(Ease _ease) const { return With([&](Tween& t) { t.SetEase(_ease); }); }
  Self SetEase(EaseCurve _curve) const { return With([&](Tween& t) { t.SetEase(std::move(_curve)); }); }
  Self SetDelay(float _seconds) const { return With([&](Tween& t) { t.SetDelay(_seconds); }); }
  Self SetLoops(int _count, LoopType _type = LoopType::RESTART) const {
    return With([&](Tween& t) { t.SetLoops(_count, _type); });
  }
  Self SetUpdate(bool _realTime) const { return With([&](Tween& t) { t.SetUpdate(_realTime); }); }
  Self SetTarget(Object* _target) const { return With([&](Tween& t) { t.SetTarget(_target); }); }
  Self SetLink(Object* _object) const { return With([&](Tween& t) { t.SetLink(_object); }); }
  Self SetRelative(bool _relative = true) const { return With([&](Tween& t) { t.SetRelative(_relative); }); }
  Self OnStart(TweenCallback _f) const { return With([&](Tween& t) { t.OnStart(std::move(_f)); }); }
  Self OnUpdate(TweenCallback _f) const { return With([&](Tween& t) { t.OnUpdate(std::move(_f)); }); }
  Self OnStepComplete(TweenCallback _f) const { return With([&](Tween& t) { t.OnStepComplete(std::move(_f)); }); }
  Self OnComplete(TweenCallback _f) const { return With([&](Tween& t) { t.OnComplete(std::move(_f)); }); }
  Self OnKill(TweenCallback _f) const { return With([&](Tween& t) { t.OnKill(std::move(_f)); }); }

  void Kill(bool _complete = false) const {
    if (tween) tween->Kill(_complete);
  }
  void Complete() const {
    if (tween) tween->Complete();
  }
  void Pause() const {
    if (tween) tween->Pause();
  }
  void Play() const {
    if (tween) tween->Play();
  }
  bool IsActive() const { return tween && tween->IsActive(); }
  bool IsPlaying() const { return tween && tween->IsPlaying(); }
  bool IsComplete() const { return tween && tween->IsComplete(); }
  float Elapsed(bool _includeLoops = true) const { return tween ? tween->Elapsed(_includeLoops) : 0.0f; }
  float Duration(bool _includeLoops = true) const { return tween ? tween->Duration(_includeLoops) : 0.0f; }
  // The tween itself (shared with the manager or its sequence); empty for an empty handle.
  const std::shared_ptr<Tween>& Get() const { return tween; }

 protected:
  // Settings go only to a live tween: a finished one keeps nothing new (no callbacks to leak).
  template <typename F>
  Self With(F&& _f) const {
    if (tween && tween->IsActive()) _f(*tween);
    return Self(tween);
  }
  std::shared_ptr<Tween> tween;
};

// A handle to any tween. Default-constructed it refers to nothing and every call does nothing.
class TweenHandle : public TweenControls<TweenHandle> {
 public:
  using TweenControls::TweenControls;
};

}  // namespace eng
