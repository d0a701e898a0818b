#pragma once
// A button: runs its onClick listeners when tapped. While pressed, its target graphic darkens and
// the element shrinks a little; a button whose own `interactable` is off is drawn dimmed. Canvas
// groups that are not interactable make it inert without dimming it, so screen transitions,
// which lock the whole interface for a moment, do not flash every button.
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  UIEvent onClick;
  bool interactable = true;
  // The graphic tinted while pressed; the first graphic on this object when left empty.
  Ref<Graphic> targetGraphic;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;
  float transitionSeconds = 0.06f;  // real time, so a paused game still animates its buttons

  // Own flag and every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& _event) override;
  void OnPointerUp(const PointerEventData& _event) override;
  void OnPointerClick(const PointerEventData& _event) override;

 private:
  void Apply();
  bool pressed = false;
  float pressAmount = 0.0f;  // 0 released .. 1 fully pressed look
};

}  // namespace eng
