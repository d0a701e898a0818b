/*
 * Advances one tween along a playhead measured in seconds. Tick spends frame time on the delay
 * first and hands the rest to Move, which starts the tween if needed, stores the new position and
 * calls Render; Render turns the position into a loop and an eased progress for Apply. Finish then
 * marks the tween completed and killed. User callbacks may kill the tween in the middle of a step,
 * so the stepping code checks for that before going on. A nested tween ignores the timing settings
 * and playback controls, since the outermost one drives the clock.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace eng {

// ---- settings ---------------------------------------------------------------------------------

void Tween::SetEase(Ease _ease) {
  ease = _ease;
  // EaseProgress tries customEase first, so an old curve left here would override the new ease.
  customEase = nullptr;
}

void Tween::SetEase(EaseCurve _curve) { customEase = std::move(_curve); }

void Tween::SetDelay(float _seconds) {
  if (parent) return;
  delay = std::max(0.0f, _seconds);
}

void Tween::SetLoops(int _count, LoopType _type) {
  if (parent) return;
  loops = _count < 0 ? -1 : std::max(1, _count);
  loopType = _type;
}

void Tween::SetUpdate(bool _realTime) {
  if (parent) return;
  realTime = _realTime;
}

void Tween::SetTarget(Object* _target) {
  target = Ref<Object>(_target);
  hasTarget = _target != nullptr;
}

void Tween::SetLink(Object* _object) {
  link = Ref<Object>(_object);
  hasLink = _object != nullptr;
}

void Tween::SetRelative(bool _relative) { relative = _relative; }
void Tween::OnStart(TweenCallback _callback) { onStart = std::move(_callback); }
void Tween::OnUpdate(TweenCallback _callback) { onUpdate = std::move(_callback); }
void Tween::OnStepComplete(TweenCallback _callback) { onStepComplete = std::move(_callback); }
void Tween::OnComplete(TweenCallback _callback) { onComplete = std::move(_callback); }
void Tween::OnKill(TweenCallback _callback) { onKill = std::move(_callback); }

// ---- control ----------------------------------------------------------------------------------

void Tween::Kill(bool _complete) {
  if (killed) return;
  if (parent) {
    killed = true;  // the sequence skips it from now on
    return;
  }
  if (!TargetAlive()) {
    DieSilently();
    return;
  }
  if (_complete) {
    Complete();
    return;
  }
  killed = true;
  if (onKill) onKill();
}

void Tween::Complete() {
  if (Stopped() || parent) return;
  // Inside a callback the step is still running, so the request waits: Tick picks it up
  // afterwards, while an outer Complete discards it, being on its way to the end already.
  if (ticking) {
    completeRequested = true;
    return;
  }
  if (!TargetAlive() || DescendantTargetDead()) {
    DieSilently();
    return;
  }
  delayElapsed = delay;
  const bool forever = loops < 0 && duration > 0.0;
  double end = FullDuration();
  // An endless tween goes to the end of its current loop: at position 3 with duration 2 that is (1
  // + 1) * 2 = 4. Move never sees an endless tween reach its end, so onComplete is called below
  // instead.
  if (forever) end = (std::floor(position / duration + EPSILON) + 1.0) * duration;
  ticking = true;
  Move(end, true);
  if (forever && !Stopped() && onComplete) onComplete();
  ticking = false;
  completeRequested = false;
  if (!Stopped()) Finish();
}

void Tween::Pause() {
  if (!parent) paused = true;
}

void Tween::Play() {
  if (!parent) paused = false;
}

bool Tween::IsPlaying() const {
  if (Stopped()) return false;
  const Tween* root = this;
  while (root->parent) root = root->parent;
  return !root->paused;
}

float Tween::Elapsed(bool _includeLoops) const {
  if (_includeLoops || duration <= 0.0) return static_cast<float>(position);
  int loop;
  double local;
  LoopAt(position, loop, local);
  return static_cast<float>(local);
}

float Tween::Duration(bool _includeLoops) const {
  return static_cast<float>(_includeLoops ? FullDuration() : duration);
}

// ---- stepping ---------------------------------------------------------------------------------

void Tween::Tick(float _gameDt, float _realDt) {
  if (killed || paused) return;
  if (!TargetAlive() || DescendantTargetDead()) {
    DieSilently();
    return;
  }
  double dt = realTime ? _realDt : _gameDt;
  if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;  // a broken frame time must not poison the playhead
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // With a delay of 0.5, 0.49 elapsed and a step of 0.02, the 0.01 left over goes to the
    // playhead.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  ticking = true;
  Move(position + dt, true);
  ticking = false;
  if (killed) return;
  if (completeRequested) {
    completeRequested = false;
    Complete();
    return;
  }
  if (position >= FullDuration()) Finish();
}

void Tween::Finish() {
  completed = true;
  killed = true;
  if (onKill) onKill();
}

void Tween::Move(double _to, bool _callbacks) {
  if (Stopped()) return;
  if (!TargetAlive()) {
    DieSilently();
    return;
  }
  const double full = FullDuration();
  // Frame times may add up to just under the end; snapping spares an extra frame and makes the
  // `>=` tests here and in Tick hold.
  if (_to > full - EPSILON) _to = full;
  if (_to < 0.0) _to = 0.0;
  if (!started) {
    started = true;
    Startup();
    if (_callbacks && onStart) {
      onStart();
      if (Stopped()) return;
    }
  }
  const double from = position;
  position = _to;
  const bool reached = _to >= full;
  // `ended` keeps a second Move to the end, such as a Complete requested during the last step,
  // from running onComplete again.
  const bool justEnded = reached && !ended;
  ended = reached;
  Render(from, _to, _callbacks);
  if (!_callbacks || Stopped()) return;
  if (onUpdate) {
    onUpdate();
    if (Stopped()) return;
  }
  if (justEnded && onComplete) onComplete();
}

void Tween::Render(double _from, double _to, bool _callbacks) {
  int loop;
  double local;
  LoopAt(_to, loop, local);
  float progress = duration > 0.0 ? static_cast<float>(local / duration) : 1.0f;
  // An odd loop mirrors progress before easing, so 0.25 becomes 0.75 and the way back retraces the
  // same values.
  if (loopType == LoopType::YOYO && loop % 2 == 1) progress = 1.0f - progress;
  Apply(EaseProgress(progress), loopType == LoopType::INCREMENTAL ? loop : 0);
  if (!_callbacks || !onStepComplete || duration <= 0.0 || _to <= _from) return;
  // Loops whose end the playhead passed (or reached) in this step.
  auto done = [this](double _t) {
    double n = std::floor(_t / duration + EPSILON);
    return loops < 0 ? n : std::min(n, static_cast<double>(loops));
  };
  // A step from 0.5 to 3.5 with duration 1 and enough loops passes three loop ends and calls back
  // three times, all after the final value is applied.
  for (double i = done(_from); i < done(_to); i += 1.0) {
    onStepComplete();
    if (Stopped()) return;
  }
}

void Tween::Rewind() {
  if (!started) return;
  Move(0.0, false);
  // A zero-length tween is at its end even at 0, so Move has just set this; clearing it lets
  // onComplete run on the next pass.
  ended = false;
}

void Tween::Release() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  customEase = nullptr;
}

// ---- helpers ----------------------------------------------------------------------------------

double Tween::FullDuration() const {
  if (duration <= 0.0) return 0.0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration * loops;
}

void Tween::LoopAt(double _t, int& _loop, double& _local) const {
  if (duration <= 0.0 || _t <= 0.0 || loops == 1) {
    _loop = 0;
    _local = duration > 0.0 ? std::clamp(_t, 0.0, duration) : 0.0;
    return;
  }
  // Rounding up keeps a boundary in the loop it ends: with duration 2, time 4 is loop 1 at local
  // 2, and 4.5 is loop 2 at 0.5.
  double n = std::ceil(_t / duration - EPSILON) - 1.0;
  if (n < 0.0) n = 0.0;
  if (loops > 0) n = std::min(n, static_cast<double>(loops - 1));
  // Past ~2^31 loops the index only matters for incremental loops, which then stop growing.
  _loop = n > 2.0e9 ? 2000000000 : static_cast<int>(n);
  _local = std::clamp(_t - n * duration, 0.0, duration);
}

float Tween::EaseProgress(float _progress) const {
  if (_progress >= 1.0f) return 1.0f;  // every curve lands exactly on the end value
  if (customEase) return customEase(_progress);
  return Evaluate(ease, _progress);
}

bool Tween::TargetAlive() const {
  auto alive = [](const Ref<Object>& _r) {
    Object* o = _r.Get();
    return o && !o->IsDestroying();
  };
  return (!hasTarget || alive(target)) && (!hasLink || alive(link));
}

// One dead target ends the whole sequence, because the flag goes on the outermost tween and
// Stopped looks up the chain.
void Tween::DieSilently() {
  Tween* root = this;
  while (root->parent) root = root->parent;
  root->killed = true;
}

bool Tween::Stopped() const {
  for (const Tween* t = this; t; t = t->parent)
    if (t->killed) return true;
  return false;
}

}  // namespace eng
