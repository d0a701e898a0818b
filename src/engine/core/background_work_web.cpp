// Without threads the work waits in a queue that the frame loop empties before every frame.
#include <deque>

#include "engine/core/background_work.h"

namespace eng {

struct BackgroundWork::State {
  std::function<void()> body;
  bool running = false;
  bool done = false;

  void Run() {
    if (running || done) return;
    running = true;
    body();
    running = false;
    done = true;
    body = nullptr;
  }
};

namespace {
std::deque<std::weak_ptr<BackgroundWork::State>>& Queue() {
  static std::deque<std::weak_ptr<BackgroundWork::State>> q;
  return q;
}
}  // namespace

BackgroundWork::BackgroundWork(std::function<void()> _body) : state(std::make_shared<State>()) {
  state->body = std::move(_body);
  Queue().push_back(state);
}

BackgroundWork::~BackgroundWork() { Wait(); }

void BackgroundWork::Wait() { state->Run(); }

void RunQueuedBackgroundWork() {
  // Work queued by a body runs in a later frame, as it would start later on a thread.
  for (size_t n = Queue().size(); n > 0 && !Queue().empty(); --n) {
    std::shared_ptr<BackgroundWork::State> s = Queue().front().lock();
    Queue().pop_front();
    if (s) s->Run();
  }
}

}  // namespace eng
