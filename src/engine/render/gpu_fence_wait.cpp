/*
 * Waits on a fence without a practical time limit.
 */
#include "engine/render/gpu_fence_wait.h"

#include <epoxy/gl.h>

namespace eng {

// Without the flush bit, a still-queued fence might never signal.
void WaitForGpuFence(__GLsync* _fence) { glClientWaitSync(_fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED); }

}  // namespace eng
