#pragma once
// A piece of work that runs off the calling thread: on a thread of its own where the build has
// threads; in the browser, which has none (engine/core/threads.h), on the main thread at the start
// of a later frame. Never inside the call that asks for it, so callers see the same order of
// events on both: the work's effects arrive later, as a worker thread's would.
#include <functional>
#include <memory>

namespace eng {

class BackgroundWork {
 public:
  explicit BackgroundWork(std::function<void()> _body);
  // Waits for the body (a world torn down while it runs must not free what it touches).
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Returns once the body has run: blocks on its thread, or runs a body still queued right now.
  // Called from inside the body itself it returns at once (the body ends by returning).
  void Wait();

  struct State;

 private:
  std::shared_ptr<State> state;
};

// Runs the queued bodies where there are no threads; the browser's frame loop calls it before
// every frame. Does nothing where the work has threads of its own.
void RunQueuedBackgroundWork();

}  // namespace eng
