#pragma once
// The rectangle layout of a UI element: where its rectangle sits inside its parent's (anchors,
// pivot, anchored position, size delta), in canvas units (1080 x 1920 reference, y up). The
// object's transform supplies local rotation and scale; its local position is written by the layout
// so `Transform::GetPosition()` of a UI element reads canvas coordinates. Move UI elements through
// `anchoredPosition` (or `SetCanvasPosition`), not through the transform's position.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <array>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace eng {

class Canvas;

class UIRect : public Component {
 public:
  // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  // Fraction of this rectangle that sits at the anchor reference point; rotation and scale pivot.
  glm::vec2 pivot{0.5f};
  // Offset of the pivot from the anchor reference point, canvas units.
  glm::vec2 anchoredPosition{0.0f};
  // Size minus the anchors' span, canvas units: with pinned anchors it is the size.
  glm::vec2 sizeDelta{100.0f};

  enum class Axis { HORIZONTAL, VERTICAL };

  // This rectangle in its own space (origin at the pivot), canvas units. Computed from the parent
  // chain on every call, so it is right even before the frame's layout pass.
  RectF GetRect() const;
  glm::vec2 GetSize() const { return GetRect().size; }
  // Own space to canvas space (the canvas's bottom-left corner is the origin).
  glm::mat4 LocalToCanvas() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> GetCanvasCorners() const;
  // Screen pixels (origin bottom-left) to this rectangle's own space; false when the rectangle is
  // degenerate (zero scale) and nothing can be mapped.
  bool ScreenToLocal(glm::vec2 _screen, glm::vec2& _local) const;
  glm::vec2 LocalToScreen(glm::vec2 _local) const;
  bool ContainsScreenPoint(glm::vec2 _screen) const;
  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis _axis, float _size);
  // Moves the pivot to a point in canvas units by changing anchoredPosition.
  void SetCanvasPosition(glm::vec2 _canvasPoint);
  glm::vec2 GetCanvasPosition() const;
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void Stretch();

  // The canvas at the root of this element's hierarchy, or nullptr.
  Canvas* GetCanvas() const;

  // Layout of this element given its parent's rectangle: own rectangle and the pivot's position
  // in the parent's space.
  void Compute(const RectF& _parentRect, RectF& _rect, glm::vec2& _localPosition) const;
  // The local matrix from a computed position: translation, then the transform's rotation and scale.
  glm::mat4 LocalMatrix(glm::vec2 _localPosition, float _extraScale = 1.0f) const;

  // Set by the button on its target while pressed: drawing only, hit testing keeps the full size.
  float visualScale = 1.0f;

 private:
  void ComputeChain(RectF& _rect, glm::mat4& _toCanvas) const;
};

}  // namespace eng
