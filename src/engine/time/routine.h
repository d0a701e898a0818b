#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   eng::Routine Blink(Light* l) {
//     for (;;) { l->on = !l->on; co_await eng::Seconds(0.5f); }
//   }
//   StartCoroutine(Blink(light));
//
// Awaitables: NextFrame(), Seconds(t) (game time: pauses at time scale 0), RealSeconds(t),
// Until(predicate), and another Routine (runs it to its end, then continues).
// A routine's body starts when it is passed to StartCoroutine and runs to its first await.
// It is dropped, without resuming, when its owner is destroyed or its object deactivated.
#include "engine/time/coroutine_support.h"
#include <functional>
#include <memory>

namespace eng {

struct RoutineWait {
  enum class Kind { NONE, NEXT_FRAME, GAME_TIME, REAL_TIME, PREDICATE, CHILD };
  Kind kind = Kind::NONE;
  double until = 0.0;       // GAME_TIME / REAL_TIME deadline
  long long frame = 0;      // frame in which the wait began
  std::function<bool()> predicate;
  co::coroutine_handle<> child;  // CHILD: the routine awaited
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    co::coroutine_handle<promise_type> parent;  // set when awaited by another routine
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle _h) : handle(_h) {}
  Routine(Routine&& _o) noexcept : handle(_o.handle) { _o.handle = nullptr; }
  Routine& operator=(Routine&& _o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !handle || handle.done(); }
  // Resumes the innermost routine whose wait is over; returns false once the whole chain is done.
  bool Tick();

  // Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return Done(); }
  // Returns false (the parent goes straight on) when the child ends without ever waiting.
  bool await_suspend(Handle _parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _h) const noexcept;
  void await_resume() const noexcept {}
};

struct Seconds {
  float seconds;
  explicit Seconds(float _s) : seconds(_s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _h) const noexcept;
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  explicit RealSeconds(float _s) : seconds(_s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _h) const noexcept;
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> _p) : predicate(std::move(_p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle _h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace eng
