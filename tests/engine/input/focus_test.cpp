/*
 * Checks how window focus and minimising turn into pause calls on components, and what losing
 * focus does to input already held. Events are injected into the input system and take effect on
 * the next step. The parameterised cases feed one event per frame and compare the whole list of
 * OnApplicationPause calls, so an extra call fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "input_fixture.h"

namespace {
struct PauseRecorder : eng::Component {
  std::vector<bool> calls;
  void OnApplicationPause(bool _paused) override { calls.push_back(_paused); }
};

enum class Ev { FOCUS_LOST, FOCUS_GAINED, MINIMIZED, RESTORED };

struct PauseCase {
  std::string name;
  std::vector<Ev> events;  // one per frame
  std::vector<bool> expectedCalls;
};

// InputTest is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FocusTest : public InputTest, public ::testing::WithParamInterface<PauseCase> {};
}  // namespace

TEST_P(FocusTest, PauseIsSentOnceForEachChange) {
  PauseRecorder* recorder = eng::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
  Step();
  for (Ev e : GetParam().events) {
    switch (e) {
      case Ev::FOCUS_LOST: input->InjectFocus(false); break;
      case Ev::FOCUS_GAINED: input->InjectFocus(true); break;
      case Ev::MINIMIZED: input->InjectMinimized(true); break;
      case Ev::RESTORED: input->InjectMinimized(false); break;
    }
    Step();
  }
  EXPECT_EQ(recorder->calls, GetParam().expectedCalls);
}

// The app counts as paused while it is minimised or unfocused. In MinimisedLosesFocusToo,
// minimising sends true, losing focus and restoring change nothing, and regaining focus sends
// false.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FocusTest,
    ::testing::Values(
        PauseCase{"FocusLostAndRegained", {Ev::FOCUS_LOST, Ev::FOCUS_GAINED}, {true, false}},
        PauseCase{"FocusLostTwice", {Ev::FOCUS_LOST, Ev::FOCUS_LOST, Ev::FOCUS_GAINED}, {true, false}},
        PauseCase{"MinimisedLosesFocusToo",
                  {Ev::MINIMIZED, Ev::FOCUS_LOST, Ev::RESTORED, Ev::FOCUS_GAINED},
                  {true, false}},
        PauseCase{"RestoredButStillUnfocused", {Ev::MINIMIZED, Ev::FOCUS_LOST, Ev::RESTORED}, {true}},
        PauseCase{"GainingFocusWhileFocused", {Ev::FOCUS_GAINED, Ev::RESTORED}, {}}),
    [](const auto& _info) { return _info.param.name; });

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  input->InjectMouseButton(0, true, {10, 10});
  input->InjectKey(eng::Key::SPACE, true);
  Step();
  // A second step takes the touch past its BEGAN frame, so it is an established one that gets
  // cancelled.
  Step();
  input->InjectFocus(false);
  Step();
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  EXPECT_EQ(First().phase, eng::TouchPhase::CANCELED);
  EXPECT_FALSE(eng::Input::GetKey(eng::Key::SPACE));
  EXPECT_FALSE(eng::Input::GetMouseButton(0));

  input->InjectMouseButton(0, false, {10, 10});  // the release arrives late: nothing more
  Step();
  EXPECT_EQ(eng::Input::TouchCount(), 0);
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}
