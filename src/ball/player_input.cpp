#include "ball/player_input.h"

#include <glm/geometric.hpp>

#include "ball/shot_flow.h"
#include "core/wiring_check.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"

namespace ball {

namespace {
// A finger closer than this to the centre (canvas units) gives no direction.
constexpr float MIN_PULL = 0.00001f;
}  // namespace

void PlayerInput::Awake() { core::WiringCheck(flow.Get() != nullptr, "BALL", "the touch input has no level flow; it takes no aim"); }

bool PlayerInput::MayAim() {
  const ShotFlow* level = flow.Get();
  return level && !level->IsMoveBall() && level->IsWaitInput();
}

void PlayerInput::OnPointerDown(const eng::PointerEventData& /*_event*/) {
  if (!MayAim() || isCalculateCenterJoystick) return;
  UpdatePositionTap(GetInputPosition());
  UpdatePositionCenter();
  isCalculateCenterJoystick = true;
  startTouch.Invoke();
}

void PlayerInput::OnPointerUp(const eng::PointerEventData& /*_event*/) {
  if (!MayAim() || !isCalculateCenterJoystick) return;
  isCalculateCenterJoystick = false;
  // The direction of the last frame update: the release position itself is not read.
  endTouch.Invoke(directionJoystick);
}

void PlayerInput::Update() {
  if (!isCalculateCenterJoystick) return;
  if (eng::Screen::width != centerScreenWidth || eng::Screen::height != centerScreenHeight) UpdatePositionCenter();
  UpdatePositionTap(GetInputPosition());
  const glm::vec2 pull = centerJoystick - tapJoystick;
  const float length = glm::length(pull);
  directionJoystick = length > MIN_PULL ? pull / length : glm::vec2(0.0f);
}

void PlayerInput::CancelAim() {
  if (!isCalculateCenterJoystick) return;
  isCalculateCenterJoystick = false;
  // A zero direction hides the aim line and launches nothing; the level keeps waiting.
  endTouch.Invoke(glm::vec2(0.0f));
}

// A held joystick on a hidden element would never see its release and lock the input. On the
// way out (destroyed with its scene) there is no aim left to tell anyone about.
void PlayerInput::OnDisable() {
  if (IsDestroying())
    isCalculateCenterJoystick = false;
  else
    CancelAim();
}

// Focus loss cancels the touches: a shot the player did not release must not go off.
void PlayerInput::OnApplicationPause(bool _paused) {
  if (_paused) CancelAim();
}

void PlayerInput::UpdatePositionTap(glm::vec2 _input) { tapJoystick = ScreenToCanvas(_input, tapJoystick); }

void PlayerInput::UpdatePositionCenter() {
  centerScreenWidth = eng::Screen::width;
  centerScreenHeight = eng::Screen::height;
  eng::Camera* camera = cam.Get();
  eng::GameObject* ball = player.Get();
  if (!camera || !ball) {
    if (!warnedCenter)
      eng::Log::Warning("BALL", "touch input has no {}; the joystick centre stays at ({}, {})",
                        camera ? "ball" : "camera", centerJoystick.x, centerJoystick.y);
    warnedCenter = true;
    return;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(ball->transform.GetPosition());
  centerJoystick = ScreenToCanvas(glm::vec2(screen.x, screen.y), centerJoystick);
}

glm::vec2 PlayerInput::GetInputPosition() {
  if (eng::Input::TouchCount() > 0) lastInput = eng::Input::GetTouch(0).position;
  return lastInput;
}

glm::vec2 PlayerInput::ScreenToCanvas(glm::vec2 _screen, glm::vec2 _fallback) {
  eng::UIRect* rect = canvas.Get();
  if (!rect) {
    if (!warnedCanvas) eng::Log::Warning("BALL", "touch input has no canvas; aiming in screen pixels");
    warnedCanvas = true;
    return _screen;
  }
  glm::vec2 local(0.0f);
  // A degenerate canvas maps nothing: the previous point is kept rather than a made-up one.
  if (!rect->ScreenToLocal(_screen, local)) return _fallback;
  return local;
}

}  // namespace ball
