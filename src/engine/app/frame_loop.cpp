/*
 * Runs frames back to back, blocking the caller until one returns false.
 */
#include "engine/app/frame_loop.h"

namespace eng {

int RunFrameLoop(FrameLoop _loop) {
  while (_loop.frame()) {
  }
  return _loop.finish();
}

}  // namespace eng
