#pragma once
// Pointer events and the handler interfaces a component implements to receive them. The UI system
// sends each event to the topmost element that takes raycasts, or to its nearest ancestor with a
// handler, and there to every active handler component on that object in component order.
#include <glm/vec2.hpp>

namespace eng {

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};  // where this pointer went down
  glm::vec2 delta{0.0f};          // movement since the last event of this pointer, pixels
  int pointerId = 0;              // 0: the first finger or the mouse
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& _event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Sent to the object that took the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEventData& _event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Press and release on the same object, with no drag taken over by another one in between.
  virtual void OnPointerClick(const PointerEventData& _event) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& _event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& _event) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& _event) = 0;
};

}  // namespace eng
