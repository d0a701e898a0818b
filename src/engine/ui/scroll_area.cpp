/*
 * Moves a content rectangle inside a viewport by dragging, by coasting and by normalized position.
 * The drag handlers place the content, while LateUpdate measures its speed during the drag and
 * spends it after release. These moves go through SetContentPosition, which holds locked axes
 * still, clamps with ClampOffset and records the result in lastApplied. LateUpdate compares that
 * record with the current position to notice moves made elsewhere.
 */
#include "engine/ui/scroll_area.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace eng {

UIRect* ScrollArea::View() const {
  if (UIRect* v = viewport.Get()) return v;
  return gameObject->GetComponent<UIRect>();
}

RectF ScrollArea::ContentBounds() const {
  UIRect* c = content.Get();
  UIRect* v = View();
  if (!c || !v) return {};
  // Content corners in canvas space, then into the viewport's space.
  glm::mat4 toView = glm::inverse(v->LocalToCanvas()) * c->LocalToCanvas();
  RectF r = c->GetRect();
  glm::vec2 lo(1e30f), hi(-1e30f);
  // All four corners are mapped, since a rotation between the two spaces can turn a different
  // corner into the extreme one.
  for (glm::vec2 p : {r.min, r.Max(), glm::vec2(r.min.x, r.Max().y), glm::vec2(r.Max().x, r.min.y)}) {
    glm::vec2 q = glm::vec2(toView * glm::vec4(p, 0.0f, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return RectF{lo, hi - lo};
}

// Tests the content as if already moved by `_delta` and returns the correction still needed. With
// a view of 0..100 and content of 0..300, a delta of 20 gives lo 20 and a correction of -20; a
// delta of -250 gives hi 50 and a correction of 50.
glm::vec2 ScrollArea::ClampOffset(glm::vec2 _delta) const {
  if (movementType == MovementType::UNRESTRICTED) return glm::vec2(0.0f);
  UIRect* v = View();
  if (!v || !content) return glm::vec2(0.0f);
  RectF view = v->GetRect();
  RectF b = ContentBounds();
  b.min += _delta;
  glm::vec2 off(0.0f);
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
    float lo = b.min[i], hi = b.Max()[i], vlo = view.min[i], vhi = view.Max()[i];
    if (hi - lo <= vhi - vlo) {
      // Content smaller than the view: it rests against the start edge (left, or top).
      off[i] = (i == 0 ? vlo - lo : vhi - hi);
    } else if (lo > vlo) {
      off[i] = vlo - lo;
    } else if (hi < vhi) {
      off[i] = vhi - hi;
    }
  }
  return off;
}

void ScrollArea::SetContentPosition(glm::vec2 _position) {
  UIRect* c = content.Get();
  if (!c) return;
  if (!horizontal) _position.x = c->anchoredPosition.x;
  if (!vertical) _position.y = c->anchoredPosition.y;
  c->anchoredPosition = _position;
  // The position is written first because ClampOffset measures the content where it stands.
  c->anchoredPosition += ClampOffset(glm::vec2(0.0f));
  lastApplied = c->anchoredPosition;
}

void ScrollArea::OnBeginDrag(const PointerEventData& _e) {
  UIRect* v = View();
  if (!content || !v) return;
  if (!v->ScreenToLocal(_e.position, pointerStart)) return;
  dragging = true;
  velocity = glm::vec2(0.0f);
  contentStart = content->anchoredPosition;
}

void ScrollArea::OnDrag(const PointerEventData& _e) {
  UIRect* v = View();
  if (!dragging || !content || !v) return;
  glm::vec2 local;
  if (!v->ScreenToLocal(_e.position, local)) return;
  // Measured from the start of the drag, not from the last event, so movement lost to clamping
  // does not add up.
  SetContentPosition(contentStart + (local - pointerStart));
}

void ScrollArea::OnEndDrag(const PointerEventData&) { dragging = false; }

void ScrollArea::OnDisable() {
  dragging = false;
  velocity = glm::vec2(0.0f);
  // Keeps the first LateUpdate after re-enabling from reading a speed or an outside move out of
  // the gap.
  havePrevious = false;
}

void ScrollArea::LateUpdate() {
  UIRect* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime;
  glm::vec2 pos = c->anchoredPosition;
  if (dragging) {
    // The finger's speed, smoothed over a few frames so one jerky frame does not fling the view.
    if (havePrevious && dt > 0.0f)
      velocity = glm::mix(velocity, (pos - previousPosition) / dt, std::min(1.0f, dt * 10.0f));
  } else if (havePrevious && pos != lastApplied) {
    // Someone else moved the content (a snapping tween): coasting would fight it, but the bounds
    // still hold, so a snap aimed past an end stops at that end.
    velocity = glm::vec2(0.0f);
    SetContentPosition(pos);
  } else if (inertia && velocity != glm::vec2(0.0f) && dt > 0.0f) {
    // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed of 1000
    // falls to about 367 in half a second.
    velocity *= std::pow(decelerationRate, dt);
    if (std::abs(velocity.x) < 1.0f) velocity.x = 0.0f;
    if (std::abs(velocity.y) < 1.0f) velocity.y = 0.0f;
    glm::vec2 next = pos + velocity * dt;
    // The step is not applied yet, so it is passed as the delta.
    glm::vec2 off = ClampOffset(next - pos);
    for (int i = 0; i < 2; ++i)
      if (off[i] != 0.0f) velocity[i] = 0.0f;  // hit an end: stop there
    SetContentPosition(next);
  } else if (!inertia) {
    velocity = glm::vec2(0.0f);
  }
  previousPosition = c->anchoredPosition;
  lastApplied = c->anchoredPosition;
  havePrevious = true;
}

float ScrollArea::GetHorizontalNormalizedPosition() const {
  UIRect* v = View();
  if (!v || !content) return 0.0f;
  RectF view = v->GetRect(), b = ContentBounds();
  float range = b.size.x - view.size.x;
  if (range <= 1e-4f) return view.min.x > b.min.x ? 1.0f : 0.0f;
  return (view.min.x - b.min.x) / range;
}

void ScrollArea::SetHorizontalNormalizedPosition(float _value) {
  UIRect* v = View();
  if (!v || !content) return;
  RectF view = v->GetRect(), b = ContentBounds();
  float range = b.size.x - view.size.x;
  // Content 300 wide in a view of 100 has a range of 200, so 0.25 puts its left edge 50 left of
  // the view's.
  float wantMin = view.min.x - _value * range;
  glm::vec2 p = content->anchoredPosition;
  p.x += wantMin - b.min.x;
  SetContentPosition(p);
  velocity.x = 0.0f;
}

}  // namespace eng
