/*
 * Feeds real SDL events through the queue and checks what the input system makes of them. Push
 * queues an event, Step lets the system poll it, and the results are read through Input. A
 * listener records the type of each event polled, which shows the order in which they were seen.
 * The last test calls the listener hook directly and needs no SDL video.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/screen.h"
#include "engine/input/sdl_event_hook.h"
#include "input_fixture.h"

using eng::Input;
using eng::TouchPhase;

namespace {
// SDL's offscreen video driver: events can be pushed without a display or a window.
class SdlPumpTest : public InputTest {
 protected:
  void SetUp() override {
    // SDL picks its video driver during SDL_Init, so the hint must come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Gives the conversions below a known size: finger positions are scaled by it and y is flipped
    // against its height.
    eng::Screen::SetSize(540, 960);
    listener = eng::AddSdlEventListener([this](const SDL_Event& _e) { seen.push_back(_e.type); });
    Step();  // the first poll opens the gamepad subsystem and drains SDL's start-up events
    seen.clear();
  }
  void TearDown() override {
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    eng::RemoveSdlEventListener(listener);
    SDL_Quit();
  }

  // SDL copies the event into its queue, so passing a local is fine. A result of 0 would mean it
  // was filtered out.
  static void Push(SDL_Event _e) { ASSERT_EQ(SDL_PushEvent(&_e), 1) << SDL_GetError(); }
  static SDL_Event MouseButton(Uint32 _type, int _x, int _y, Uint32 _which = 0) {
    SDL_Event e{};
    e.type = _type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = _x;
    e.button.y = _y;
    e.button.which = _which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
  static SDL_Event Finger(Uint32 _type, SDL_TouchID _touch, SDL_FingerID _finger, float _x, float _y) {
    SDL_Event e{};
    e.type = _type;
    e.tfinger.touchId = _touch;
    e.tfinger.fingerId = _finger;
    e.tfinger.x = _x;
    e.tfinger.y = _y;
    return e;
  }
  static SDL_Event KeyEvent(SDL_Keycode _sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = _sym;
    return e;
  }

  int listener = 0;
  std::vector<Uint32> seen;
};
}  // namespace

TEST_F(SdlPumpTest, MouseAndFingersBecomeTouchesInScreenPixels) {
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));                     // window origin is top-left
  Push(Finger(SDL_FINGERDOWN, 7, 3, 0.5f, 0.25f));                     // a real touchscreen
  Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));      // SDL's copy of the mouse
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));  // SDL's copy of the finger
  Step();
  // Four events make two touches, because SDL's two synthetic copies are dropped.
  ASSERT_EQ(Input::TouchCount(), 2);
  // The y axis points up here: 960 - 60 = 900. For the finger, x is 0.5 * 540 = 270 and y is 960 -
  // 0.25 * 960 = 720.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 900));
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(270, 720));
  // Ids are the engine's own: the mouse took 0, so SDL's finger 3 becomes 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButton(0));

  Push(Finger(SDL_FINGERMOTION, 7, 3, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::MOVED);
  // Halfway down is y = 480, and 480 - 720 = -240.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(0, -240));

  Push(Finger(SDL_FINGERUP, 7, 3, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::ENDED);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
}

TEST_F(SdlPumpTest, KeysFocusAndQuitAndListenersSeeEveryEvent) {
  Push(KeyEvent(SDLK_AC_BACK));  // the phone's back button is Escape
  Push(KeyEvent(SDLK_F12));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(eng::Key::ESCAPE));
  EXPECT_FALSE(Input::GetKey(eng::Key::F12));  // released by the focus loss that followed
  EXPECT_TRUE(Input::GetKeyUp(eng::Key::F12));
  EXPECT_TRUE(input->Paused());
  EXPECT_TRUE(input->QuitRequested());
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_WINDOWEVENT, SDL_QUIT}));
}

TEST(SdlEventHook, AListenerMayRemoveItselfWhileCalled) {
  int calls = 0;
  int id = 0;
  // Captures id by reference, since its value is assigned only after the lambda has been made.
  id = eng::AddSdlEventListener([&](const SDL_Event&) {
    ++calls;
    eng::RemoveSdlEventListener(id);
  });
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  eng::DispatchSdlEvent(e);
  eng::DispatchSdlEvent(e);
  EXPECT_EQ(calls, 1);
}
