#pragma once
// The touch joystick: one finger's drag on the play area turned into an aiming direction, with the
// ball's projected centre as the joystick's centre (pull back to shoot). Raises startTouch when an
// aim begins and endTouch with the direction when it is released.
//
// It sits on the play-area UI element and takes that element's pointer-down and pointer-up events.
// Positions are read from the first touch of eng::Input and expressed in the local coordinates of
// `canvas` (x right, y up); a direction (x, y) means the world vector (x, 0, y).
// An aim is dropped without a shot (endTouch with (0, 0), which launches nothing) when the window
// loses focus or the element is disabled while the finger is held.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class Camera;
class GameObject;
class UIRect;
}  // namespace eng

namespace ball {

class ShotFlow;

class PlayerInput : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
 public:
  // Set in the scene.
  eng::Ref<eng::UIRect> canvas;      // the canvas's rectangle: the space of both positions
  eng::Ref<eng::Camera> cam;         // projects the ball to the screen
  eng::Ref<eng::GameObject> player;  // the ball
  eng::Ref<ShotFlow> flow;           // aims are taken only while it awaits a shot and no ball flies

  eng::Event<> startTouch;
  eng::Event<glm::vec2> endTouch;  // the released direction: a unit vector or (0, 0)

  // True from an accepted press until its release: the joystick is held.
  bool IsCalculateCenterJoystick() const { return isCalculateCenterJoystick; }
  void SetIsCalculateCenterJoystick(bool _value) { isCalculateCenterJoystick = _value; }
  // The latest direction in the canvas plane; kept between presses.
  glm::vec2 DirectionJoystick() const { return directionJoystick; }
  void SetDirectionJoystick(glm::vec2 _value) { directionJoystick = _value; }

  void Awake() override;
  void OnPointerDown(const eng::PointerEventData& _event) override;
  void OnPointerUp(const eng::PointerEventData& _event) override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool _paused) override;

  // Screen pixels (origin bottom-left) into canvas coordinates, stored as the finger's position.
  void UpdatePositionTap(glm::vec2 _input);
  // The ball's projected position in canvas coordinates, stored as the joystick's centre.
  void UpdatePositionCenter();
  // Screen pixels of the first touch; with no touch down, the last position read.
  glm::vec2 GetInputPosition();
  // Lets go of a held joystick without a shot; nothing happens when it is not held.
  void CancelAim();

 private:
  // `_fallback` when the canvas cannot map points (zero scale).
  glm::vec2 ScreenToCanvas(glm::vec2 _screen, glm::vec2 _fallback);
  bool MayAim();

  bool isCalculateCenterJoystick = false;
  glm::vec2 directionJoystick{0.0f};
  glm::vec2 centerJoystick{0.0f};
  glm::vec2 tapJoystick{0.0f};
  glm::vec2 lastInput{0.0f};
  // The screen size the centre was projected for; a resize while aiming projects it again.
  int centerScreenWidth = 0;
  int centerScreenHeight = 0;
  bool warnedCanvas = false;
  bool warnedCenter = false;
};

}  // namespace ball
