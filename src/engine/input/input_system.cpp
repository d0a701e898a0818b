/*
 * Collects input from SDL and from the Inject methods into one queue and turns it into the frame's
 * touches, key and button states, pause and quit flags. BeginFrame drives it: it ages last frame's
 * state, has PollSdl translate pending SDL events into queue entries, then runs the queue through
 * Process in order. Input injected between frames therefore comes ahead of the events polled at
 * the next BeginFrame. Gamepad connections and rumble bypass the queue and act at once.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <utility>
#include <variant>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/button_states.h"
#include "engine/input/gamepads.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_event_hook.h"
#include "engine/input/touch_tracker.h"

namespace eng {
namespace {
constexpr int MOUSE_BUTTONS = 3;
constexpr int LEFT_BUTTON = 0;
// Pointer sources: the mouse, SDL fingers (numbered as they go down) and injected fingers.
constexpr uint64_t MOUSE_SOURCE = 1;
// The bases lie 2^32 apart to keep the ranges disjoint: injected finger 3 is source 2 * 2^32 + 3,
// while SDL fingers count up from 2^32 and would need 2^32 new numbers to reach the injected
// range.
constexpr uint64_t SDL_FINGER_BASE = uint64_t{1} << 32;
constexpr uint64_t INJECTED_BASE = uint64_t{2} << 32;

struct KeyInput { Key key; bool down; };
// fromTouch marks an event SDL made from a finger. Process still takes its position and button
// state but keeps it out of the touch list.
struct MouseButtonInput { int button; bool down; glm::vec2 position; bool fromTouch; };
struct MouseMoveInput { glm::vec2 position; bool fromTouch; };
struct FocusInput { bool focused; };
struct MinimizedInput { bool minimized; };
struct QuitInput {};
using RawInput = std::variant<PointerEvent, KeyInput, MouseButtonInput, MouseMoveInput, FocusInput,
                              MinimizedInput, QuitInput>;

// Letters, digits and F keys map by offset, so Key must list them in the same unbroken order as
// SDL's codes: SDLK_c is SDLK_a + 2 and gives Key::A + 2, which is Key::C. An unlisted code
// becomes NONE, which Translate drops.
Key KeyFromSdl(SDL_Keycode _k) {
  if (_k >= SDLK_a && _k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (_k - SDLK_a));
  if (_k >= SDLK_0 && _k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::DIGIT0) + (_k - SDLK_0));
  if (_k >= SDLK_F1 && _k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (_k - SDLK_F1));
  switch (_k) {
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::ESCAPE;  // the phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::RETURN;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_TAB: return Key::TAB;
    case SDLK_DELETE: return Key::DELETE;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_LSHIFT: return Key::LEFT_SHIFT;
    case SDLK_RSHIFT: return Key::RIGHT_SHIFT;
    case SDLK_LCTRL: return Key::LEFT_CONTROL;
    case SDLK_RCTRL: return Key::RIGHT_CONTROL;
    case SDLK_LALT: return Key::LEFT_ALT;
    case SDLK_RALT: return Key::RIGHT_ALT;
    default: return Key::NONE;
  }
}

int MouseButtonFromSdl(Uint8 _b) {
  switch (_b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Window coordinates (points, origin top-left) to screen pixels (origin bottom-left). The window
// may be high-DPI, so scale by drawable size over window size.
glm::vec2 WindowToScreen(Uint32 _windowId, float _x, float _y) {
  // Starting from the drawable size gives a scale of 1 when the window id is unknown.
  int ww = Screen::width, wh = Screen::height;
  if (SDL_Window* w = SDL_GetWindowFromID(_windowId)) SDL_GetWindowSize(w, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(Screen::width) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(Screen::height) / static_cast<float>(wh) : 1.0f;
  // With a 540x960 window on a 1080x1920 drawable both scales are 2, so point (100, 200) becomes
  // pixel (200, 1920 - 400) = (200, 1520).
  return {_x * sx, static_cast<float>(Screen::height) - _y * sy};
}

// SDL gives finger positions as fractions of the window measured from the top-left, hence the
// flipped y: on a 540x960 screen (0.5, 0.25) becomes (270, 720).
glm::vec2 NormalisedToScreen(float _x, float _y) {
  return {_x * static_cast<float>(Screen::width), (1.0f - _y) * static_cast<float>(Screen::height)};
}
}  // namespace

struct InputSystem::Impl {
  std::vector<RawInput> queue;
  TouchTracker touches;
  ButtonStates<KEY_COUNT> keys;
  ButtonStates<MOUSE_BUTTONS> mouse;
  glm::vec2 mousePosition{0, 0};
  // Focus and minimized are kept apart because they change independently; UpdatePause derives
  // paused from the two.
  bool focused = true;
  bool minimized = false;
  bool paused = false;
  bool quit = false;

  bool windowSeen = false;
  Gamepads gamepads;
  bool injectedGamepad = false;
  std::optional<RumbleRequest> lastRumble;
  // SDL fingers now down and their tracker sources. The device is part of the key so that equal
  // finger ids on two touch devices stay separate.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, uint64_t> fingerSources;
  uint64_t nextFingerSource = SDL_FINGER_BASE;

  void PollSdl();
  void Translate(const SDL_Event& _e);
  uint64_t FingerSource(SDL_TouchID _touch, SDL_FingerID _finger, bool _release);
  void Process(const RawInput& _input);
  void UpdatePause();
};

InputSystem::InputSystem() : impl(std::make_unique<Impl>()) {}
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
  // Ageing must come before the queue is applied: the tracker drops ended touches and replays its
  // held-back events here, and those are older than anything queued for this frame.
  impl->touches.BeginFrame();
  impl->keys.BeginFrame();
  impl->mouse.BeginFrame();
  if (SDL_WasInit(SDL_INIT_VIDEO)) impl->PollSdl();
  // Moving the queue out first means that input queued while Process runs, for example from a
  // pause callback, waits for the next frame instead of growing the vector under the loop.
  std::vector<RawInput> queue = std::move(impl->queue);
  impl->queue.clear();
  for (const RawInput& r : queue) impl->Process(r);
}

void InputSystem::Impl::PollSdl() {
  // One-time setup that has to wait for the video subsystem, so it sits at the first poll rather
  // than in the constructor.
  if (!windowSeen) {
    windowSeen = true;
    gamepads.Start();
    Device::SetSleepTimeout(Device::SleepTimeout());  // a window exists now: apply the setting
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Translate(e);
    // Listeners run before the queue is processed, so one that reads keys or touches here does not
    // yet see the effect of this event.
    DispatchSdlEvent(e);
  }
}

// Finds or assigns the tracker source of an SDL finger. The entry is dropped on release, so a
// reused finger id gets a fresh number and its new press is not mistaken for the old touch, which
// may still be in the list. A release of an unknown finger gets a number that is not stored; the
// tracker finds no touch for it and ignores the event.
uint64_t InputSystem::Impl::FingerSource(SDL_TouchID _touch, SDL_FingerID _finger, bool _release) {
  auto key = std::make_pair(_touch, _finger);
  auto it = fingerSources.find(key);
  uint64_t source;
  if (it == fingerSources.end()) {
    source = nextFingerSource++;
    if (!_release) fingerSources.emplace(key, source);
  } else {
    source = it->second;
    if (_release) fingerSources.erase(it);
  }
  return source;
}

void InputSystem::Impl::Translate(const SDL_Event& _e) {
  switch (_e.type) {
    case SDL_QUIT: queue.push_back(QuitInput{}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press; only the real change of the key is queued.
      if (_e.key.repeat) break;
      if (Key k = KeyFromSdl(_e.key.keysym.sym); k != Key::NONE) queue.push_back(KeyInput{k, _e.type == SDL_KEYDOWN});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons beyond the three known ones map to -1 and are dropped here, because Process uses
      // the number as an index.
      if (int b = MouseButtonFromSdl(_e.button.button); b >= 0)
        queue.push_back(MouseButtonInput{b, _e.type == SDL_MOUSEBUTTONDOWN,
                                         WindowToScreen(_e.button.windowID, static_cast<float>(_e.button.x),
                                                        static_cast<float>(_e.button.y)),
                                         _e.button.which == SDL_TOUCH_MOUSEID});
      break;
    case SDL_MOUSEMOTION:
      queue.push_back(MouseMoveInput{WindowToScreen(_e.motion.windowID, static_cast<float>(_e.motion.x),
                                                    static_cast<float>(_e.motion.y)),
                                     _e.motion.which == SDL_TOUCH_MOUSEID});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers SDL makes up from the mouse would double the mouse's own finger.
      if (_e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      PointerEvent p;
      p.action = _e.type == SDL_FINGERDOWN ? PointerAction::DOWN
                 : _e.type == SDL_FINGERUP ? PointerAction::UP
                                           : PointerAction::MOVE;
      p.source = FingerSource(_e.tfinger.touchId, _e.tfinger.fingerId, _e.type == SDL_FINGERUP);
      p.position = NormalisedToScreen(_e.tfinger.x, _e.tfinger.y);
      queue.push_back(p);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (_e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: queue.push_back(FocusInput{false}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: queue.push_back(FocusInput{true}); break;
        case SDL_WINDOWEVENT_MINIMIZED: queue.push_back(MinimizedInput{true}); break;
        case SDL_WINDOWEVENT_RESTORED: queue.push_back(MinimizedInput{false}); break;
        default: break;
      }
      break;
    // Going to the background shares one flag with minimising the window, so the two together
    // count as a single reason to pause and either return event clears it.
    case SDL_APP_WILLENTERBACKGROUND: queue.push_back(MinimizedInput{true}); break;
    case SDL_APP_DIDENTERFOREGROUND: queue.push_back(MinimizedInput{false}); break;
    // SDL puts a device index in `which` for an added controller but an instance id for a removed
    // one, so the two calls take different kinds of number.
    case SDL_CONTROLLERDEVICEADDED: gamepads.Added(_e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: gamepads.Removed(_e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // B is a pad's way back, as the phone's back button; the game sees it as Escape.
      if (_e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
        queue.push_back(KeyInput{Key::ESCAPE, _e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    default: break;
  }
}

void InputSystem::Impl::Process(const RawInput& _input) {
  if (const auto* p = std::get_if<PointerEvent>(&_input)) {
    touches.Apply(*p);
  } else if (const auto* k = std::get_if<KeyInput>(&_input)) {
    const size_t i = static_cast<size_t>(k->key);
    k->down ? keys.Press(i) : keys.Release(i);
  } else if (const auto* b = std::get_if<MouseButtonInput>(&_input)) {
    mousePosition = b->position;
    const size_t i = static_cast<size_t>(b->button);
    // Read before Press or Release changes it: the left button feeds the touch list only on a real
    // change, so a second press while held sends no second DOWN.
    const bool wasHeld = mouse.Held(i);
    b->down ? mouse.Press(i) : mouse.Release(i);
    // On a touchscreen SDL also reports each touch as the mouse; that finger is already listed.
    if (b->button == LEFT_BUTTON && !b->fromTouch && wasHeld != b->down)
      touches.Apply({MOUSE_SOURCE, b->down ? PointerAction::DOWN : PointerAction::UP, b->position, -1});
  } else if (const auto* m = std::get_if<MouseMoveInput>(&_input)) {
    mousePosition = m->position;
    // The mouse is a finger only while its left button is held; hovering moves mousePosition
    // alone.
    if (!m->fromTouch && mouse.Held(LEFT_BUTTON)) touches.Apply({MOUSE_SOURCE, PointerAction::MOVE, m->position, -1});
  } else if (const auto* f = std::get_if<FocusInput>(&_input)) {
    focused = f->focused;
    UpdatePause();
  } else if (const auto* mn = std::get_if<MinimizedInput>(&_input)) {
    minimized = mn->minimized;
    UpdatePause();
  } else if (std::holds_alternative<QuitInput>(_input)) {
    quit = true;
  }
}

// Recomputes paused and acts only when it changes. If a minimised window is restored while focus
// is still lost, the result stays true and nothing is sent; the resume callback goes out when
// focus returns.
void InputSystem::Impl::UpdatePause() {
  const bool nowPaused = !focused || minimized;
  if (nowPaused == paused) return;  // minimising usually loses focus too: one callback
  paused = nowPaused;
  if (paused) {
    // The releases may go to another window; nothing must stay pressed.
    touches.CancelAll();
    keys.ReleaseAll();
    mouse.ReleaseAll();
  }
  // Sent last, so that code run by the callback already sees the new Paused() value and, on a
  // pause, touches marked CANCELED.
  if (World::Exists()) World::Current().SendApplicationPause(paused);
}

void InputSystem::InjectTouch(int _fingerId, TouchPhase _phase, glm::vec2 _position) {
  assert(_fingerId >= 0);
  PointerEvent p;
  // The finger id serves twice: in the source it ties later events to this finger, and as wantedId
  // it asks for the same id in the touch list. If the mouse already holds id 0, injected finger 0
  // is listed under another id, yet later calls still use 0 because the tracker matches by source.
  p.source = INJECTED_BASE + static_cast<uint64_t>(_fingerId);
  p.wantedId = _fingerId;
  p.position = _position;
  switch (_phase) {
    case TouchPhase::BEGAN: p.action = PointerAction::DOWN; break;
    case TouchPhase::MOVED: p.action = PointerAction::MOVE; break;
    // Nothing to queue: the tracker's BeginFrame makes a touch without events STATIONARY by
    // itself.
    case TouchPhase::STATIONARY: return;
    case TouchPhase::ENDED: p.action = PointerAction::UP; break;
    case TouchPhase::CANCELED: p.action = PointerAction::CANCEL; break;
  }
  impl->queue.push_back(p);
}

void InputSystem::InjectMouseButton(int _button, bool _down, glm::vec2 _position) {
  assert(_button >= 0 && _button < MOUSE_BUTTONS);
  // With fromTouch false an injected left button acts like a real mouse and also makes a touch.
  impl->queue.push_back(MouseButtonInput{_button, _down, _position, false});
}

void InputSystem::InjectMouseMove(glm::vec2 _position) { impl->queue.push_back(MouseMoveInput{_position, false}); }

void InputSystem::InjectKey(Key _key, bool _down) {
  // The key becomes an index into the key states, and COUNT_ equals KEY_COUNT, one past the last
  // entry.
  assert(_key != Key::NONE && _key != Key::COUNT_);
  impl->queue.push_back(KeyInput{_key, _down});
}

void InputSystem::InjectFocus(bool _focused) { impl->queue.push_back(FocusInput{_focused}); }
void InputSystem::InjectMinimized(bool _minimized) { impl->queue.push_back(MinimizedInput{_minimized}); }
// Takes effect at once, unlike the queued Inject calls, so GamepadConnected() is true right after
// connecting.
void InputSystem::InjectGamepad(bool _connected) { impl->injectedGamepad = _connected; }
void InputSystem::InjectQuit() { impl->queue.push_back(QuitInput{}); }

const std::vector<Touch>& InputSystem::Touches() const { return impl->touches.Touches(); }
bool InputSystem::KeyDown(Key _key) const { return impl->keys.Down(static_cast<size_t>(_key)); }
bool InputSystem::KeyHeld(Key _key) const { return impl->keys.Held(static_cast<size_t>(_key)); }
bool InputSystem::KeyUp(Key _key) const { return impl->keys.Up(static_cast<size_t>(_key)); }
bool InputSystem::MouseButtonDown(int _button) const {
  // Negative buttons are rejected before the cast, which would turn -1 into a huge index.
  return _button >= 0 && impl->mouse.Down(static_cast<size_t>(_button));
}
bool InputSystem::MouseButtonHeld(int _button) const {
  return _button >= 0 && impl->mouse.Held(static_cast<size_t>(_button));
}
bool InputSystem::MouseButtonUp(int _button) const {
  return _button >= 0 && impl->mouse.Up(static_cast<size_t>(_button));
}
glm::vec2 InputSystem::MousePosition() const { return impl->mousePosition; }
bool InputSystem::Paused() const { return impl->paused; }
bool InputSystem::QuitRequested() const { return impl->quit; }

bool InputSystem::GamepadConnected() const { return impl->injectedGamepad || impl->gamepads.Any(); }

bool InputSystem::Rumble(float _strength, int _milliseconds) {
  if (!GamepadConnected()) return false;
  // Clamping comes before the cast to Uint32, where a negative duration would wrap to a huge one:
  // a strength of 1.5 for -20 ms becomes 1.0 for 0 ms.
  RumbleRequest r{std::clamp(_strength, 0.0f, 1.0f), std::max(0, _milliseconds)};
  // The injected pad accepts every request, so with it the call succeeds even if no real pad
  // rumbles. Without it, a failed send returns false and leaves lastRumble at the previous
  // request.
  bool sent = impl->injectedGamepad;
  if (impl->gamepads.Rumble(r.strength, static_cast<Uint32>(r.milliseconds))) sent = true;
  if (sent) impl->lastRumble = r;
  return sent;
}

std::optional<InputSystem::RumbleRequest> InputSystem::LastRumble() const { return impl->lastRumble; }

}  // namespace eng
