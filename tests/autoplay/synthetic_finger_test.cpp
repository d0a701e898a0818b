// The autoplayer's finger as the touch list sees it, one event a frame.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "autoplay/synthetic_finger.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace {

class SyntheticFingerTest : public ::testing::Test {
 protected:
  // The finger's event for this frame goes out, then the frame that applies it runs.
  void Frame() {
    finger.Step(*input);
    world.Step(1.0f / 60.0f);
  }
  eng::World world;
  eng::InputSystem* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  autoplay::SyntheticFinger finger;
};

TEST_F(SyntheticFingerTest, DragIsOneFingerFromPressToRelease) {
  finger.Drag(std::deque<glm::vec2>{{100, 100}, {110, 100}, {120, 100}, {120, 100}});
  Frame();
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::BEGAN);
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).position, glm::vec2(110, 100));
  EXPECT_TRUE(finger.Down());
  Frame();
  Frame();
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::ENDED);
  EXPECT_EQ(eng::Input::GetTouch(0).position, glm::vec2(120, 100));
  EXPECT_FALSE(finger.Busy());
  EXPECT_FALSE(finger.Down());
  Frame();
  EXPECT_EQ(eng::Input::TouchCount(), 0);
}

TEST_F(SyntheticFingerTest, CancelLiftsAHeldFingerAndDropsTheRest) {
  finger.Drag(std::deque<glm::vec2>{{50, 60}, {70, 80}, {90, 100}});
  Frame();
  Frame();
  finger.Cancel(*input);
  EXPECT_FALSE(finger.Busy());
  world.Step(1.0f / 60.0f);
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::ENDED);
  EXPECT_EQ(eng::Input::GetTouch(0).position, glm::vec2(70, 80));
  // Nothing is left to lift a second time.
  finger.Cancel(*input);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(eng::Input::TouchCount(), 0);
}

}  // namespace
