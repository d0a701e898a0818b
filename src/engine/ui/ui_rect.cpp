/*
 * Resolves a UI element's anchors, pivot and offsets into a rectangle and a matrix to canvas
 * space. The queries go through ComputeChain, which climbs to the nearest ancestor with a UIRect
 * and recurses until a Canvas or the top of the hierarchy ends the chain, then composes the
 * matrices on the way back. Nothing is cached, so a query costs a walk up the hierarchy. Screen
 * conversions add the canvas scale factor on top, and the setters work backwards from a wanted
 * size or position to sizeDelta and anchoredPosition.
 */
#include "engine/ui/ui_rect.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/plane_math.h"

namespace eng {

// With a parent from -100 to 100, anchors 0 and 1, pivot 0.5 and sizeDelta -20 on an axis, the
// span is 200, the size 180, the pivot lands at 0 and the own rectangle starts at -90.
void UIRect::Compute(const RectF& _parentRect, RectF& _rect, glm::vec2& _localPosition) const {
  glm::vec2 aMin = _parentRect.min + anchorMin * _parentRect.size;
  glm::vec2 aMax = _parentRect.min + anchorMax * _parentRect.size;
  glm::vec2 size = (aMax - aMin) + sizeDelta;
  _localPosition = aMin + (aMax - aMin) * pivot + anchoredPosition;
  _rect.min = -pivot * size;
  _rect.size = size;
}

glm::mat4 UIRect::LocalMatrix(glm::vec2 _localPosition, float _extraScale) const {
  glm::vec3 s = transform->GetLocalScale() * _extraScale;
  return glm::translate(glm::mat4(1.0f), glm::vec3(_localPosition, 0.0f)) *
         glm::mat4_cast(transform->GetLocalRotation()) * glm::scale(glm::mat4(1.0f), s);
}

void UIRect::ComputeChain(RectF& _rect, glm::mat4& _toCanvas) const {
  if (const Canvas* c = gameObject->GetComponent<Canvas>()) {
    // The canvas root covers the screen whatever its own fields say.
    glm::vec2 size = c->Size();
    _rect = RectF{-pivot * size, size};
    // The canvas's own space has its origin at the pivot; shifting by pivot * size puts its
    // bottom-left corner at (0, 0).
    _toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(pivot * size, 0.0f));
    return;
  }
  RectF parentRect;
  glm::mat4 parentM(1.0f);
  // Objects without a rectangle in between pass their parent's rectangle on unchanged.
  for (Transform* p = transform->GetParent(); p; p = p->GetParent())
    if (const UIRect* r = p->gameObject->GetComponent<UIRect>()) {
      r->ComputeChain(parentRect, parentM);
      break;
    }
  glm::vec2 pos;
  Compute(parentRect, _rect, pos);
  // LocalMatrix is called without visualScale, so a pressed button's scaling does not affect these
  // results.
  _toCanvas = parentM * LocalMatrix(pos);
}

RectF UIRect::GetRect() const {
  RectF r;
  glm::mat4 m;
  ComputeChain(r, m);
  return r;
}

glm::mat4 UIRect::LocalToCanvas() const {
  RectF r;
  glm::mat4 m;
  ComputeChain(r, m);
  return m;
}

std::array<glm::vec2, 4> UIRect::GetCanvasCorners() const {
  RectF r;
  glm::mat4 m;
  ComputeChain(r, m);
  glm::vec2 lo = r.min, hi = r.Max();
  auto at = [&](float _x, float _y) { return glm::vec2(m * glm::vec4(_x, _y, 0.0f, 1.0f)); };
  return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

namespace {
float ScaleOf(const UIRect* _r) {
  Canvas* c = _r->GetCanvas();
  return c ? c->ScaleFactor() : 1.0f;
}
}  // namespace

bool UIRect::ScreenToLocal(glm::vec2 _screen, glm::vec2& _local) const {
  return CanvasToLocal(LocalToCanvas(), _screen / ScaleOf(this), _local);
}

glm::vec2 UIRect::LocalToScreen(glm::vec2 _local) const {
  return glm::vec2(LocalToCanvas() * glm::vec4(_local, 0.0f, 1.0f)) * ScaleOf(this);
}

bool UIRect::ContainsScreenPoint(glm::vec2 _screen) const {
  glm::vec2 local;
  return ScreenToLocal(_screen, local) && GetRect().Contains(local);
}

void UIRect::SetSizeWithCurrentAnchors(Axis _axis, float _size) {
  int i = _axis == Axis::HORIZONTAL ? 0 : 1;
  RectF parentRect;
  glm::mat4 m;
  bool found = false;
  for (Transform* p = transform->GetParent(); p && !found; p = p->GetParent())
    if (const UIRect* r = p->gameObject->GetComponent<UIRect>()) {
      r->ComputeChain(parentRect, m);
      found = true;
    }
  // Inverts the size formula in Compute: a span of 200 and a wanted size of 150 store -50.
  float span = (anchorMax[i] - anchorMin[i]) * parentRect.size[i];
  sizeDelta[i] = _size - span;
}

void UIRect::SetCanvasPosition(glm::vec2 _canvasPoint) {
  glm::vec2 now = GetCanvasPosition();
  // Through the parent's matrix, so rotated or scaled parents are honoured.
  glm::mat4 parentM(1.0f);
  for (Transform* p = transform->GetParent(); p; p = p->GetParent())
    if (const UIRect* r = p->gameObject->GetComponent<UIRect>()) {
      parentM = r->LocalToCanvas();
      break;
    }
  // Both points through the parent's inverse: their difference is the move in the parent's space.
  glm::vec2 a, b;
  // A parent matrix that cannot be inverted leaves the element where it is.
  if (!CanvasToLocal(parentM, _canvasPoint, a) || !CanvasToLocal(parentM, now, b)) return;
  anchoredPosition += a - b;
}

// The last column is the image of the own origin, which is the pivot.
glm::vec2 UIRect::GetCanvasPosition() const { return glm::vec2(LocalToCanvas()[3]); }

void UIRect::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

Canvas* UIRect::GetCanvas() const { return gameObject->GetComponentInParent<Canvas>(); }

}  // namespace eng
