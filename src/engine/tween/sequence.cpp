/*
 * Lays tweens and callbacks out on a timeline, then plays stretches of it. The building calls
 * first pass CanNest or CanEdit, and Startup sorts the items once. Render cuts the requested time
 * into loops, bends each piece through MapTime and hands it to PlaySegment, which moves the nested
 * tweens. The freshLoop flag links rewinding to playing: it makes the next segment include items
 * lying exactly on its start.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cassert>

namespace eng {

// Any other ease would bend the whole timeline, so items would no longer run at the seconds they
// were placed at.
SequenceTween::SequenceTween() { ease = Ease::LINEAR; }

// ---- building ---------------------------------------------------------------------------------

bool SequenceTween::CanEdit() const {
  assert(!started && "a sequence cannot change once it has started");
  return !started && !Stopped();
}

bool SequenceTween::CanNest(const std::shared_ptr<Tween>& _tween) const {
  if (!_tween) return false;
  if (Stopped() && !_tween->parent && !_tween->started) {
    // The sequence is gone: what was meant to play inside it must not play on its own instead.
    _tween->killed = true;
    return false;
  }
  if (!CanEdit()) return false;
  // Checks the whole parent chain, since nesting an ancestor would close a ring of owners that
  // never ends.
  for (const Tween* t = this; t; t = t->parent)
    if (t == _tween.get()) {
      assert(false && "a sequence cannot hold itself");
      return false;
    }
  assert(!_tween->parent && "the tween is in a sequence already");
  assert(!_tween->started && "a running tween cannot join a sequence");
  return !_tween->parent && !_tween->started && !_tween->Stopped();
}

// Folds the tween's delay into its start, but lets lastPlaced ignore it. Placed at 2 with delay
// 0.5 and a full duration of 1, the item spans 2.5 to 3.5, while a following Join begins at 2.
void SequenceTween::Place(double _at, const std::shared_ptr<Tween>& _tween) {
  Tween& t = *_tween;
  t.parent = this;
  if (t.loops < 0) t.loops = 1;  // a sequence has to end
  const double start = std::max(0.0, _at) + t.delay;
  t.delay = t.delayElapsed = 0.0;
  const double end = start + t.FullDuration();
  items.push_back({start, end, _tween, nullptr});
  lastPlaced = std::max(0.0, _at);
  duration = std::max(duration, end);
}

// Leaves lastPlaced alone; both callers set it to 0 afterwards.
void SequenceTween::ShiftAll(double _seconds) {
  for (Item& i : items) {
    i.start += _seconds;
    i.end += _seconds;
  }
  duration += _seconds;
}

bool SequenceTween::Append(const std::shared_ptr<Tween>& _tween) {
  if (!CanNest(_tween)) return false;
  Place(duration, _tween);
  return true;
}

bool SequenceTween::Join(const std::shared_ptr<Tween>& _tween) {
  if (!CanNest(_tween)) return false;
  Place(lastPlaced, _tween);
  return true;
}

bool SequenceTween::Insert(float _atSeconds, const std::shared_ptr<Tween>& _tween) {
  if (!CanNest(_tween)) return false;
  Place(_atSeconds, _tween);
  return true;
}

bool SequenceTween::Prepend(const std::shared_ptr<Tween>& _tween) {
  if (!CanNest(_tween)) return false;
  // The loop limit is needed before Place applies it, because the shift depends on a finite
  // duration.
  if (_tween->loops < 0) _tween->loops = 1;
  ShiftAll(_tween->delay + _tween->FullDuration());
  Place(0.0, _tween);
  return true;
}

bool SequenceTween::AppendInterval(float _seconds) {
  if (!CanEdit()) return false;
  // Join after an interval starts with the pause, not behind it: at duration 2, adding 1 second
  // puts Join at 2 and Append at 3.
  lastPlaced = duration;
  duration += std::max(0.0f, _seconds);
  return true;
}

bool SequenceTween::PrependInterval(float _seconds) {
  if (!CanEdit()) return false;
  ShiftAll(std::max(0.0f, _seconds));
  lastPlaced = 0.0;
  return true;
}

bool SequenceTween::AppendCallback(TweenCallback _callback) {
  return InsertCallback(static_cast<float>(duration), std::move(_callback));
}

bool SequenceTween::InsertCallback(float _atSeconds, TweenCallback _callback) {
  if (!_callback || !CanEdit()) return false;
  const double at = std::max(0.0f, _atSeconds);
  items.push_back({at, at, nullptr, std::move(_callback)});
  lastPlaced = at;
  duration = std::max(duration, at);
  return true;
}

// ---- playing ----------------------------------------------------------------------------------

void SequenceTween::Startup() {
  // Timeline order; equal times keep the order they were added in.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  freshLoop = true;
}

// Eases the time of a whole loop: if progress 0.5 eases to 0.25, second 2 of 4 becomes second 1.
// The clamp keeps overshooting curves inside the timeline.
double SequenceTween::MapTime(double _local) const {
  if (duration <= 0.0 || (ease == Ease::LINEAR && !customEase)) return _local;
  return std::clamp(static_cast<double>(EaseProgress(static_cast<float>(_local / duration))) * duration, 0.0,
                    duration);
}

void SequenceTween::Render(double _from, double _to, bool _callbacks) {
  const double d = duration;
  if (d <= 0.0) {
    // Everything sits at time 0: it runs once per pass.
    if (freshLoop) PlaySegment(0.0, 0.0, true, _callbacks);
    freshLoop = false;
    return;
  }
  int lf, lt;
  double xf, xt;
  LoopAt(_from, lf, xf);
  LoopAt(_to, lt, xt);
  const bool yoyo = loopType == LoopType::YOYO;
  // Odd yoyo loops run mirrored: with d = 2, 0.5 into loop 1 is timeline second 1.5.
  auto local = [&](int _k, double _x) { return yoyo && _k % 2 == 1 ? d - _x : _x; };
  if (_to >= _from) {
    for (int k = lf; k <= lt; ++k) {
      const double a = k == lf ? xf : 0.0;
      const double b = k == lt ? xt : d;
      bool inclusive = freshLoop;
      if (k > lf) {
        if (yoyo) {
          inclusive = false;  // the turning point already ran at the end of the last loop
        } else {
          RewindItems();
          inclusive = true;
        }
      }
      // Cleared before the segment plays, so a rewind made during it can set the flag again.
      freshLoop = false;
      PlaySegment(MapTime(local(k, a)), MapTime(local(k, b)), inclusive, _callbacks);
      if (Stopped()) return;
      // Counts an end only when this call reached it: from 1.9 to 2 of 2 it does, but resting at 2
      // does not report again.
      const bool loopEnded = b >= d - EPSILON && (k > lf || a < d - EPSILON);
      if (_callbacks && loopEnded && onStepComplete) {
        onStepComplete();
        if (Stopped()) return;
      }
    }
  } else {
    // Only a yoyo-looping parent plays a sequence backwards.
    for (int k = lf; k >= lt; --k) {
      const double a = k == lf ? xf : d;
      const double b = k == lt ? xt : 0.0;
      // Callbacks are off here, as this pass only brings the items to their end values.
      if (k < lf && !yoyo) PlaySegment(0.0, d, true, false);  // jump to the end of the earlier loop
      PlaySegment(MapTime(local(k, a)), MapTime(local(k, b)), false, _callbacks);
      if (Stopped()) return;
    }
  }
}

// A forward segment leaves out its start unless inclusive, so adjoining segments don't repeat an
// item. A callback at 1 runs in 0.5 to 1 and is skipped in 1 to 1.5.
void SequenceTween::PlaySegment(double _a, double _b, bool _inclusive, bool _callbacks) {
  // Index loops: the items never change once started, but callbacks run user code.
  if (_b >= _a) {
    for (size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      if (it.tween) {
        if (it.tween->killed) continue;
        const bool touched =
            it.start <= _b + EPSILON && (_inclusive ? it.end >= _a - EPSILON : it.end > _a + EPSILON);
        // The clamp finishes items that a long step jumps over: for an item from 1 to 2, a segment
        // ending at 3 moves it to 1, its full length.
        if (touched) it.tween->Move(std::clamp(_b - it.start, 0.0, it.end - it.start), _callbacks);
      } else {
        const bool hit = it.start <= _b + EPSILON && (_inclusive ? it.start >= _a - EPSILON : it.start > _a + EPSILON);
        if (hit && _callbacks) it.callback();
      }
      if (Stopped()) return;
    }
  } else {
    for (size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (it.tween) {
        // A tween that never started has nothing to take back.
        if (it.tween->killed || !it.tween->started) continue;
        if (it.start <= _a + EPSILON && it.end >= _b - EPSILON)
          it.tween->Move(std::clamp(_b - it.start, 0.0, it.end - it.start), _callbacks);
      } else {
        // Going backwards, the start is left out and the end included, so a callback at a yoyo
        // turning point doesn't run twice.
        const bool hit = it.start >= _b - EPSILON && it.start < _a - EPSILON;
        if (hit && _callbacks) it.callback();
      }
      if (Stopped()) return;
    }
  }
}

void SequenceTween::RewindItems() {
  // Last first, so a value moved by several items ends at the first one's start.
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].tween && !items[i].tween->killed) items[i].tween->Rewind();
  freshLoop = true;
}

// Resets the playhead too, unlike RewindItems, which Render uses between loops while the position
// must carry on.
void SequenceTween::Rewind() {
  RewindItems();
  position = 0.0;
  ended = false;
  freshLoop = true;
}

// Recurses through nested sequences. A killed child is passed over, so its dead target does not
// end the sequence.
bool SequenceTween::DescendantTargetDead() const {
  for (const Item& it : items)
    if (it.tween && !it.tween->killed && (!it.tween->TargetAlive() || it.tween->DescendantTargetDead()))
      return true;
  return false;
}

// Drops the callbacks as well, since one that captured a handle to this sequence would keep it
// alive.
void SequenceTween::Release() {
  Tween::Release();
  for (Item& it : items) {
    if (it.tween) it.tween->Release();
    it.callback = nullptr;
  }
}

// ---- handle -----------------------------------------------------------------------------------

SequenceHandle::SequenceHandle(std::shared_ptr<Tween> _tween) {
  assert((!_tween || dynamic_cast<SequenceTween*>(_tween.get())) && "not a sequence");
  // This check is what makes the static_cast in Seq() valid; any other tween leaves the handle
  // empty, and its calls then do nothing.
  if (_tween && dynamic_cast<SequenceTween*>(_tween.get())) tween = std::move(_tween);
}

// Like the calls below, returns a copy for chaining and drops the success flag, so a refused tween
// simply leaves the timeline unchanged.
SequenceHandle SequenceHandle::Append(const TweenHandle& _tween) const {
  if (tween) Seq()->Append(_tween.Get());
  return *this;
}
SequenceHandle SequenceHandle::Join(const TweenHandle& _tween) const {
  if (tween) Seq()->Join(_tween.Get());
  return *this;
}
SequenceHandle SequenceHandle::Insert(float _atSeconds, const TweenHandle& _tween) const {
  if (tween) Seq()->Insert(_atSeconds, _tween.Get());
  return *this;
}
SequenceHandle SequenceHandle::Prepend(const TweenHandle& _tween) const {
  if (tween) Seq()->Prepend(_tween.Get());
  return *this;
}
SequenceHandle SequenceHandle::AppendInterval(float _seconds) const {
  if (tween) Seq()->AppendInterval(_seconds);
  return *this;
}
SequenceHandle SequenceHandle::PrependInterval(float _seconds) const {
  if (tween) Seq()->PrependInterval(_seconds);
  return *this;
}
SequenceHandle SequenceHandle::AppendCallback(TweenCallback _callback) const {
  if (tween) Seq()->AppendCallback(std::move(_callback));
  return *this;
}
// The time counts from the sequence's start as built so far; a later PrependInterval(0.5) moves a
// callback at 1 to 1.5.
SequenceHandle SequenceHandle::InsertCallback(float _atSeconds, TweenCallback _callback) const {
  if (tween) Seq()->InsertCallback(_atSeconds, std::move(_callback));
  return *this;
}

}  // namespace eng
