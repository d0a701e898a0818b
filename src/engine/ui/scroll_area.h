#pragma once
// A scroll area: the finger drags a content rectangle inside a viewport (this element unless set),
// it coasts on after release and slows down (inertia), and it stays within the content's bounds
// (clamped, also when something else moves the content). Other components on the same object
// that implement the drag handlers receive the same begin-drag and end-drag events (the shop
// snaps its pages on end drag). A RectMask on the viewport keeps the content from showing (and
// taking taps) outside it.
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class ScrollArea : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { UNRESTRICTED, CLAMPED };

  Ref<UIRect> content;
  Ref<UIRect> viewport;  // empty: this object's rectangle
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::CLAMPED;
  bool inertia = true;
  // Share of the speed left after one second of coasting (0.135: gone in about two seconds).
  float decelerationRate = 0.135f;
  // Canvas units per second; below 1 the coasting stops.
  glm::vec2 velocity{0.0f};

  // 0 with the content's left edge at the viewport's left, 1 with its right edge at the right.
  float GetHorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float _value);
  void StopMovement() { velocity = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging; }

  void OnBeginDrag(const PointerEventData& _event) override;
  void OnDrag(const PointerEventData& _event) override;
  void OnEndDrag(const PointerEventData& _event) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  UIRect* View() const;
  // Content bounds in the viewport's own space.
  RectF ContentBounds() const;
  // How far the content must move to stay within its bounds (zero when it does).
  glm::vec2 ClampOffset(glm::vec2 _delta) const;
  void SetContentPosition(glm::vec2 _position);

  bool dragging = false;
  glm::vec2 pointerStart{0.0f};       // viewport space
  glm::vec2 contentStart{0.0f};       // anchored position at the start of the drag
  glm::vec2 previousPosition{0.0f};   // anchored position at the last LateUpdate
  glm::vec2 lastApplied{0.0f};        // what this scroll area last set
  bool havePrevious = false;
};

}  // namespace eng
