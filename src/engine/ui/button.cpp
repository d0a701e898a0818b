/*
 * Turns pointer events into a pressed flag, a press amount and a click. The handlers change the
 * flag, Update moves the amount towards it in real time, and Apply turns the amount into tint and
 * scale; disabling the button resets both.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace eng {

bool Button::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(this); }

void Button::Awake() {
  if (targetGraphic == nullptr) targetGraphic = gameObject->GetComponent<Graphic>();
}

void Button::Update() {
  if (pressed && !IsInteractable()) pressed = false;
  float target = pressed ? 1.0f : 0.0f;
  float step = transitionSeconds > 0.0f ? Time::unscaledDeltaTime / transitionSeconds : 1.0f;
  // Moves by at most one step and stops at the target: with 0.06 s and 0.03 s frames, a release
  // goes 1, 0.5, 0.
  pressAmount = pressAmount < target ? std::min(target, pressAmount + step) : std::max(target, pressAmount - step);
  Apply();
}

void Button::Apply() {
  if (targetGraphic == nullptr) targetGraphic = gameObject->GetComponent<Graphic>();  // added after the button
  Color tint = interactable ? Color::Lerp(Color::White(), pressedTint, pressAmount) : disabledTint;
  if (Graphic* g = targetGraphic.Get()) g->tint = tint;
  if (auto* r = gameObject->GetComponent<UIRect>()) r->visualScale = 1.0f + (pressedScale - 1.0f) * pressAmount;
}

void Button::OnDisable() {
  pressed = false;
  pressAmount = 0.0f;
  Apply();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed = true;
  // The pressed look shows at once; the release eases back.
  pressAmount = 1.0f;
  Apply();
}

void Button::OnPointerUp(const PointerEventData&) { pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
  // Checked again here, as the button may have been locked since the press.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
