/*
 * Forwards static input queries to the current world's InputSystem, looked up again on each call
 * so no pointer outlives a change of world; where the lookup gives null, the answer is zero,
 * false, an empty Touch or the origin.
 */
#include "engine/input/input.h"

#include <cassert>

#include "engine/input/input_system.h"

namespace eng {
namespace {
InputSystem* System() { return World::Exists() ? World::Current().GetSystem<InputSystem>() : nullptr; }
}  // namespace

int Input::TouchCount() {
  InputSystem* s = System();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int _index) {
  assert(_index >= 0 && _index < TouchCount());
  InputSystem* s = System();
  // With asserts compiled out, a bad index gets a default Touch (finger 0, BEGAN, at the origin),
  // so callers must bound the index by TouchCount() rather than test the result.
  if (!s || _index < 0 || static_cast<size_t>(_index) >= s->Touches().size()) return {};
  return s->Touches()[static_cast<size_t>(_index)];
}

bool Input::GetKeyDown(Key _key) {
  InputSystem* s = System();
  return s && s->KeyDown(_key);
}
bool Input::GetKey(Key _key) {
  InputSystem* s = System();
  return s && s->KeyHeld(_key);
}
bool Input::GetKeyUp(Key _key) {
  InputSystem* s = System();
  return s && s->KeyUp(_key);
}
bool Input::GetMouseButtonDown(int _button) {
  InputSystem* s = System();
  return s && s->MouseButtonDown(_button);
}
bool Input::GetMouseButton(int _button) {
  InputSystem* s = System();
  return s && s->MouseButtonHeld(_button);
}
bool Input::GetMouseButtonUp(int _button) {
  InputSystem* s = System();
  return s && s->MouseButtonUp(_button);
}
glm::vec2 Input::MousePosition() {
  InputSystem* s = System();
  return s ? s->MousePosition() : glm::vec2{0, 0};
}
bool Input::GamepadConnected() {
  InputSystem* s = System();
  return s && s->GamepadConnected();
}
bool Input::RumbleGamepad(float _strength, int _milliseconds) {
  InputSystem* s = System();
  return s && s->Rumble(_strength, _milliseconds);
}

}  // namespace eng
