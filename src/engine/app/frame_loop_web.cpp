// The browser calls a turn per animation frame. A person playing gets one real-time frame a
// turn; fixed-step runs fast-forward: frames without drawing until the turn's time budget is
// spent, then one drawn frame, so the picture still moves while the page keeps answering.
#include <emscripten.h>

#include "engine/app/frame_loop.h"
#include "engine/core/background_work.h"

namespace eng {
namespace {

// Milliseconds of simulation a fast-forwarding turn may spend before its drawn frame.
constexpr double FAST_FORWARD_BUDGET_MS = 10.0;

FrameLoop loop;

void End() {
  emscripten_cancel_main_loop();
  const int code = loop.finish();
  // The page says the game is over instead of leaving a still picture without a word.
  EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
}

void Turn() {
  RunQueuedBackgroundWork();  // what a worker thread would have done since the last frame
  if (loop.fixedSteps) {
    const double start = emscripten_get_now();
    do {
      loop.drawNext(false);
      if (!loop.frame()) return End();
    } while (emscripten_get_now() - start < FAST_FORWARD_BUDGET_MS);
    loop.drawNext(true);
  }
  if (!loop.frame()) End();
}

}  // namespace

int RunFrameLoop(FrameLoop _loop) {
  loop = std::move(_loop);
  loop.drawNext(true);
  // 0 frames per second: the browser's own animation frames. Simulating the infinite loop keeps
  // the caller's stack (the app lives there) instead of returning from main.
  emscripten_set_main_loop(Turn, 0, 1);
  return 0;
}

}  // namespace eng
