/*
 * Starts the body on its own std::thread at construction; Wait, which the destructor also calls,
 * joins it.
 */
#include "engine/core/background_work.h"

#include <thread>

namespace eng {

struct BackgroundWork::State {
  std::thread thread;
};

BackgroundWork::BackgroundWork(std::function<void()> _body) : state(std::make_shared<State>()) {
  state->thread = std::thread(std::move(_body));
}

BackgroundWork::~BackgroundWork() { Wait(); }

void BackgroundWork::Wait() {
  // No longer joinable after an earlier join or detach, so repeated waits return at once.
  if (!state->thread.joinable()) return;
  if (state->thread.get_id() == std::this_thread::get_id()) {
    state->thread.detach();  // waiting for itself: it ends by returning
    return;
  }
  state->thread.join();
}

void RunQueuedBackgroundWork() {}

}  // namespace eng
