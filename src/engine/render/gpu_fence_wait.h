#pragma once
// Waiting until the GPU has passed a fence (the renderer keeps at most one frame in flight).
// GLsync is a pointer to this opaque structure in every GL header.
struct __GLsync;

namespace eng {

// Blocks until `_fence` is signalled where the platform allows a blocking wait; a browser allows
// none longer than its own maximum (usually 0), and orders the frames itself.
void WaitForGpuFence(__GLsync* _fence);

}  // namespace eng
