/*
 * Checks how injected touches and mouse buttons become the per-frame touch list. Injections wait
 * until Step, which builds one frame's state that Input then reports. A touch runs from BEGAN
 * through MOVED or STATIONARY to ENDED, stays listed during its ENDED frame and is gone in the
 * next. The left mouse button shares the list and the ids with the fingers.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using eng::Input;
using eng::TouchPhase;

TEST_F(InputTest, TouchPhasesFollowTheFingerAcrossFrames) {
  input->InjectTouch(0, TouchPhase::BEGAN, {100, 200});
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(First().phase, TouchPhase::BEGAN);
  EXPECT_EQ(First().position, glm::vec2(100, 200));
  EXPECT_EQ(First().deltaPosition, glm::vec2(0, 0));

  Step();
  EXPECT_EQ(First().phase, TouchPhase::STATIONARY);

  input->InjectTouch(0, TouchPhase::MOVED, {104, 210});
  // Moves within a frame merge into one, measured from the previous frame's position: 110 - 100 =
  // 10 and 230 - 200 = 30.
  input->InjectTouch(0, TouchPhase::MOVED, {110, 230});
  Step();
  EXPECT_EQ(First().phase, TouchPhase::MOVED);
  EXPECT_EQ(First().position, glm::vec2(110, 230));
  EXPECT_EQ(First().deltaPosition, glm::vec2(10, 30));  // both moves of the frame

  Step();
  EXPECT_EQ(First().phase, TouchPhase::STATIONARY);
  EXPECT_EQ(First().deltaPosition, glm::vec2(0, 0));

  input->InjectTouch(0, TouchPhase::ENDED, {110, 230});
  Step();
  // The ended touch must still be listed for this frame, or game code could not see the release.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(First().phase, TouchPhase::ENDED);

  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

// Phases of one finger are not merged as moves are: each step takes one, so three injections need
// three frames and none is skipped.
TEST_F(InputTest, ATapWithinOneFrameIsStillSeenBeganThenEnded) {
  input->InjectTouch(0, TouchPhase::BEGAN, {10, 10});
  input->InjectTouch(0, TouchPhase::ENDED, {10, 10});
  input->InjectTouch(0, TouchPhase::BEGAN, {20, 20});  // and pressed again at once
  const TouchPhase expected[] = {TouchPhase::BEGAN, TouchPhase::ENDED, TouchPhase::BEGAN};
  for (TouchPhase phase : expected) {
    Step();
    // The second press must not be listed beside the ending first one, as both belong to the same
    // finger.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(First().phase, phase);
  }
  EXPECT_EQ(First().position, glm::vec2(20, 20));
}

TEST_F(InputTest, TheMouseLeftButtonIsTheFirstFinger) {
  input->InjectMouseMove({50, 60});  // hovering makes no touch
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(50, 60));

  input->InjectMouseButton(0, true, {50, 60});
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(First().phase, TouchPhase::BEGAN);
  EXPECT_EQ(First().fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  input->InjectMouseMove({70, 40});
  Step();
  EXPECT_EQ(First().phase, TouchPhase::MOVED);
  // The move is 70 - 50 = 20 across and 40 - 60 = -20 in y.
  EXPECT_EQ(First().deltaPosition, glm::vec2(20, -20));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  input->InjectMouseButton(0, false, {70, 40});
  Step();
  EXPECT_EQ(First().phase, TouchPhase::ENDED);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // By this step the ended left touch has left the list, so a count of 0 shows that button 1 added
  // nothing.
  input->InjectMouseButton(1, true, {70, 40});  // only the left button touches
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ASecondFingerIsListedAfterTheFirstAndIdsAreReused) {
  input->InjectTouch(0, TouchPhase::BEGAN, {10, 10});
  Step();
  input->InjectTouch(1, TouchPhase::BEGAN, {300, 400});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::BEGAN);

  input->InjectTouch(0, TouchPhase::ENDED, {10, 10});
  // The first step shows finger 0 as ended, the second drops it and frees its id.
  Step();
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(First().fingerId, 1);  // the second finger is now the first touch

  // The mouse takes the lowest free id.
  input->InjectMouseButton(0, true, {5, 5});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The list follows the order of arrival, not the id: the mouse reuses id 0 but comes after
  // finger 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

// A move or release without a BEGAN must not create a touch, and a button that was never down
// gives no release edge.
TEST_F(InputTest, MovesAndReleasesOfUnknownFingersAreIgnored) {
  input->InjectTouch(3, TouchPhase::MOVED, {1, 1});
  input->InjectTouch(3, TouchPhase::ENDED, {1, 1});
  input->InjectMouseButton(0, false, {1, 1});
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Uses a plain world instead of the fixture, which would add an input system. The static queries
// must then answer with zero or false.
TEST(InputWithoutSystem, ReportsNothing) {
  eng::World world;
  world.Step(1.0f / 60);
  EXPECT_EQ(eng::Input::TouchCount(), 0);
  EXPECT_FALSE(eng::Input::GetKey(eng::Key::SPACE));
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(eng::Input::RumbleGamepad(1.0f, 100));
}
