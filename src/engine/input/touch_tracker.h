#pragma once
// Turns pointer presses, moves and releases (from SDL, the mouse or injected input) into the
// per-frame touch list with phases. Engine-internal; game code reads eng::Input.
#include <cstdint>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

enum class PointerAction { DOWN, MOVE, UP, CANCEL };

struct PointerEvent {
  uint64_t source = 0;  // which finger or mouse this is; unique while it is down
  PointerAction action = PointerAction::MOVE;
  glm::vec2 position{0, 0};  // pixels, origin bottom-left
  int wantedId = -1;         // fingerId to use when free (injected input); -1: the lowest free
};

class TouchTracker {
 public:
  // Starts a frame: touches that ended last frame go, the rest become STATIONARY, and events held
  // back from last frame are applied first.
  void BeginFrame();
  // Applies one event to this frame's list. A release of a touch that began this same frame is
  // held back to the next frame (with everything after it from that source), so every touch is
  // seen BEGAN at least once, however short.
  void Apply(const PointerEvent& _event);
  // Cancels every touch that is down (focus lost: the releases may never arrive).
  void CancelAll();

  const std::vector<Touch>& Touches() const { return touches; }

 private:
  bool IsDeferred(uint64_t _source) const;
  int FreeId(int _wanted) const;
  int FindLive(uint64_t _source) const;
  bool EndedThisFrame(uint64_t _source) const;

  std::vector<Touch> touches;       // oldest first: entry 0 is the first finger
  std::vector<uint64_t> sources;    // parallel to touches
  std::vector<PointerEvent> deferred;
};

}  // namespace eng
