/*
 * Builds the per-frame touch list from pointer events. BeginFrame has to run before the frame's
 * Apply calls: it drops finished touches, resets the rest and replays held-back events. Apply
 * matches an event to a live touch by source and updates it, or defers the event when this frame
 * cannot show it. The vectors touches and sources share their indices, so entries must be added
 * and erased in both together.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
bool IsOver(TouchPhase _phase) { return _phase == TouchPhase::ENDED || _phase == TouchPhase::CANCELED; }
}  // namespace

void TouchTracker::BeginFrame() {
  // Walking backwards keeps the indices still to be visited valid after an erase, and erasing in
  // place keeps the oldest touch first.
  for (size_t i = touches.size(); i-- > 0;) {
    if (IsOver(touches[i].phase)) {
      touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
      sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (Touch& t : touches) {
    t.phase = TouchPhase::STATIONARY;
    t.deltaPosition = {0, 0};
  }
  // The list must be empty before the replay, or Apply would find each source still deferred and
  // hold its events back again. Replay may defer anew: for down, up, down, up in frame 1, frame 2
  // shows ENDED, frame 3 the second BEGAN and frame 4 its ENDED.
  std::vector<PointerEvent> held = std::move(deferred);
  deferred.clear();
  for (const PointerEvent& e : held) Apply(e);
}

void TouchTracker::Apply(const PointerEvent& _event) {
  // Once one event of a source waits, later ones must line up behind it, or they would overtake
  // it.
  if (IsDeferred(_event.source)) {
    deferred.push_back(_event);
    return;
  }
  const int i = FindLive(_event.source);
  switch (_event.action) {
    case PointerAction::DOWN: {
      if (i >= 0) {  // a second press without a release: the finger is simply still there
        PointerEvent move = _event;
        move.action = PointerAction::MOVE;
        Apply(move);
        return;
      }
      if (EndedThisFrame(_event.source)) {  // the same finger again: next frame, after its ENDED
        deferred.push_back(_event);
        return;
      }
      Touch t;
      t.fingerId = FreeId(_event.wantedId);
      t.position = _event.position;
      t.phase = TouchPhase::BEGAN;
      touches.push_back(t);
      sources.push_back(_event.source);
      return;
    }
    case PointerAction::MOVE: {
      if (i < 0) return;  // hovering, or the touch was cancelled
      Touch& t = touches[static_cast<size_t>(i)];
      if (t.position == _event.position) return;
      // A touch stays BEGAN with zero delta for its whole first frame; only its position follows
      // the move.
      if (t.phase != TouchPhase::BEGAN) {
        // Deltas add up over the frame: moves from x = 10 to 13 and then 18 give 3 + 5 = 8.
        t.deltaPosition += _event.position - t.position;
        t.phase = TouchPhase::MOVED;
      }
      t.position = _event.position;
      return;
    }
    case PointerAction::UP:
    case PointerAction::CANCEL: {
      if (i < 0) return;
      Touch& t = touches[static_cast<size_t>(i)];
      if (t.phase == TouchPhase::BEGAN) {
        deferred.push_back(_event);
        return;
      }
      t.deltaPosition += _event.position - t.position;
      t.position = _event.position;
      t.phase = _event.action == PointerAction::UP ? TouchPhase::ENDED : TouchPhase::CANCELED;
      return;
    }
  }
}

void TouchTracker::CancelAll() {
  // Held-back events would only replay a gesture the player no longer makes.
  deferred.clear();
  for (Touch& t : touches) {
    if (IsOver(t.phase)) continue;
    t.phase = TouchPhase::CANCELED;
    t.deltaPosition = {0, 0};
  }
}

bool TouchTracker::IsDeferred(uint64_t _source) const {
  return std::any_of(deferred.begin(), deferred.end(), [&](const PointerEvent& e) { return e.source == _source; });
}

int TouchTracker::FreeId(int _wanted) const {
  auto taken = [&](int _id) {
    return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == _id; });
  };
  // Touches that ended this frame still count as taken, so an id is not listed twice in one frame.
  if (_wanted >= 0 && !taken(_wanted)) return _wanted;
  int id = 0;
  while (taken(id)) ++id;
  return id;
}

int TouchTracker::FindLive(uint64_t _source) const {
  for (size_t i = 0; i < touches.size(); ++i)
    if (sources[i] == _source && !IsOver(touches[i].phase)) return static_cast<int>(i);
  return -1;
}

bool TouchTracker::EndedThisFrame(uint64_t _source) const {
  for (size_t i = 0; i < touches.size(); ++i)
    if (sources[i] == _source && IsOver(touches[i].phase)) return true;
  return false;
}

}  // namespace eng
