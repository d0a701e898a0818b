#include "engine/time/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame loop goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("ROUTINE", "routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("ROUTINE", "routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& _o) noexcept {
  if (this != &_o) {
    if (handle) handle.destroy();
    handle = _o.handle;
    _o.handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

namespace {
bool WaitOver(const RoutineWait& _w) {
  switch (_w.kind) {
    case RoutineWait::Kind::NONE: return true;
    case RoutineWait::Kind::NEXT_FRAME: return Time::frameCount > _w.frame;
    case RoutineWait::Kind::GAME_TIME: return Time::time >= _w.until - 1e-9;
    case RoutineWait::Kind::REAL_TIME: return Time::unscaledTime >= _w.until - 1e-9;
    case RoutineWait::Kind::PREDICATE: return _w.predicate();
    case RoutineWait::Kind::CHILD: return !_w.child || _w.child.done();
  }
  return true;
}
}  // namespace

bool Routine::Tick() {
  if (Done()) return false;
  // Walk down to the innermost routine being awaited.
  Handle h = handle;
  while (h.promise().wait.kind == RoutineWait::Kind::CHILD && h.promise().wait.child &&
         !h.promise().wait.child.done()) {
    h = Handle::from_address(h.promise().wait.child.address());
  }
  // Resume it, and keep resuming parents whose child just ended, within this frame.
  while (WaitOver(h.promise().wait)) {
    h.promise().wait = RoutineWait{};
    h.resume();
    if (!h.done()) break;
    if (h == handle) return false;
    h = h.promise().parent;
    if (!h) return false;
  }
  return !handle.done();
}

bool Routine::await_suspend(Handle _parent) noexcept {
  handle.promise().parent = _parent;
  _parent.promise().wait.kind = RoutineWait::Kind::CHILD;
  _parent.promise().wait.child = handle;
  // The child starts at once, within the parent's resumption; if it is already over, so is the
  // wait, and the parent must not lose a frame to it.
  handle.resume();
  if (!handle.done()) return true;
  _parent.promise().wait = RoutineWait{};
  return false;
}

void NextFrame::await_suspend(Routine::Handle _h) const noexcept {
  _h.promise().wait.kind = RoutineWait::Kind::NEXT_FRAME;
  _h.promise().wait.frame = Time::frameCount;
}

void Seconds::await_suspend(Routine::Handle _h) const noexcept {
  _h.promise().wait.kind = RoutineWait::Kind::GAME_TIME;
  _h.promise().wait.until = Time::time + seconds;
  _h.promise().wait.frame = Time::frameCount;
}

void RealSeconds::await_suspend(Routine::Handle _h) const noexcept {
  _h.promise().wait.kind = RoutineWait::Kind::REAL_TIME;
  _h.promise().wait.until = Time::unscaledTime + seconds;
  _h.promise().wait.frame = Time::frameCount;
}

void Until::await_suspend(Routine::Handle _h) noexcept {
  _h.promise().wait.kind = RoutineWait::Kind::PREDICATE;
  _h.promise().wait.predicate = std::move(predicate);
}

}  // namespace eng
