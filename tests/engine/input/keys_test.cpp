/*
 * Checks key state, gamepad rumble and quit requests through the input system; injected keys show
 * up after the next step.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using eng::Input;
using eng::Key;

TEST_F(InputTest, KeyDownOnlyInThePressFrameKeyWhileHeld) {
  input->InjectKey(Key::ESCAPE, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::ESCAPE));
  EXPECT_TRUE(Input::GetKey(Key::ESCAPE));
  EXPECT_FALSE(Input::GetKeyDown(Key::SPACE));

  input->InjectKey(Key::ESCAPE, true);  // auto-repeat is not a new press
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::ESCAPE));
  EXPECT_TRUE(Input::GetKey(Key::ESCAPE));

  input->InjectKey(Key::ESCAPE, false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::ESCAPE));
  EXPECT_FALSE(Input::GetKey(Key::ESCAPE));

  Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::ESCAPE));
}

// Both edges are reported in the same frame although the key is no longer held, so a quick tap is
// not lost.
TEST_F(InputTest, APressAndReleaseInOneFrameStillCountsAsAPress) {
  input->InjectKey(Key::L, true);
  input->InjectKey(Key::L, false);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::L));
  EXPECT_TRUE(Input::GetKeyUp(Key::L));
  EXPECT_FALSE(Input::GetKey(Key::L));
}

TEST_F(InputTest, GamepadRumbleNeedsAPad) {
  EXPECT_FALSE(Input::GamepadConnected());
  EXPECT_FALSE(Input::RumbleGamepad(0.5f, 55));
  // A rumble refused for lack of a pad is not recorded either.
  EXPECT_FALSE(input->LastRumble());

  // Unlike a key, the pad counts as connected at once, without a step.
  input->InjectGamepad(true);
  EXPECT_TRUE(Input::GamepadConnected());
  // Strength 1.7 becomes 1.0 and -3 milliseconds becomes 0.
  EXPECT_TRUE(Input::RumbleGamepad(1.7f, -3));  // out-of-range values are clamped
  ASSERT_TRUE(input->LastRumble());
  EXPECT_FLOAT_EQ(input->LastRumble()->strength, 1.0f);
  EXPECT_EQ(input->LastRumble()->milliseconds, 0);
}

TEST_F(InputTest, InjectedQuitIsReportedToTheApp) {
  EXPECT_FALSE(input->QuitRequested());
  input->InjectQuit();
  Step();
  EXPECT_TRUE(input->QuitRequested());
}
