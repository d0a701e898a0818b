#pragma once
// Who calls the app's frames. On the desktop a plain loop does; a browser page must hand control
// back to the browser after every animation frame to be drawn at all, so there the browser calls
// one turn per animation frame and the call that starts the loop never returns.
#include <functional>

namespace eng {

struct FrameLoop {
  // One frame; false once the game is over (quit, window closed, the last --frames frame).
  std::function<bool()> frame;
  // Once after the last frame: the exit code.
  std::function<int()> finish;
  // Runs that step a fixed dt (autoplay, --frames): a browser turn runs as many as fit in an
  // animation frame, drawing only the last, as a desktop's fixed-step run goes as fast as it can.
  bool fixedSteps = false;
  // Whether the next frame is drawn (fast-forwarded frames are simulated, not drawn).
  std::function<void(bool)> drawNext;
};

// Runs `_loop` to its end and returns finish()'s exit code (the desktop); in the browser returns
// only by unwinding, and finish()'s code goes to the page.
int RunFrameLoop(FrameLoop _loop);

}  // namespace eng
