// WebGL refuses (INVALID_OPERATION, every frame) a client wait longer than its maximum timeout,
// which browsers set to 0: a poll flushes, and the browser keeps the frames in order.
#include <GLES3/gl3.h>

#include "engine/render/gpu_fence_wait.h"

namespace eng {

void WaitForGpuFence(__GLsync* _fence) { glClientWaitSync(_fence, GL_SYNC_FLUSH_COMMANDS_BIT, 0); }

}  // namespace eng
