/*
 * Feeds presses, moves and releases into the input and checks when an aim starts, when it ends and
 * which direction it gives. Finger positions are measured from the ball's projection on screen,
 * and the direction runs from the finger towards the ball. The fixture counts the start and end
 * events, and the tests compare those counts with the level's state. An aim can also end with a
 * zero direction, which counts as an end but launches nothing.
 */
#include <glm/gtc/epsilon.hpp>

#include "ball_fixture.h"

namespace balltest {
namespace {

// Counts what the input raised; the last released direction.
class Aiming : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    // Subscribed before the first frame, so no event raised once input opens is missed.
    input->startTouch.Subscribe([this] { ++starts; });
    input->endTouch.Subscribe([this](glm::vec2 _d) {
      ++ends;
      released = _d;
    });
    Steps(1);  // first frame: the level flow opens input
  }
  // A point `_pixels` from the ball's projected centre along the unit `_way` (screen pixels).
  glm::vec2 FromBall(glm::vec2 _way, float _pixels) const { return BallOnScreen() + _way * _pixels; }

  int starts = 0;
  int ends = 0;
  // No real direction has this value, so a check for a zero release cannot pass unless the event
  // was raised.
  glm::vec2 released{99.0f};
};

TEST_F(Aiming, NothingIsRaisedWhileTheBallMovesOrInputIsClosed) {
  struct Case {
    const char* name;
    bool moveBall;
    bool waitInput;
  };
  for (const Case& c : {Case{"ball moving", true, true}, Case{"input closed", false, false},
                        Case{"both", true, false}}) {
    SCOPED_TRACE(c.name);
    if (c.moveBall) Launch({1, 0});  // along the screen's width: the presses stay off the ball's way
    // Set after the launch, so the case's own value is the one in force during the press.
    level->SetIsWaitInput(c.waitInput);
    Press(FromBall({0, -1}, 100));
    MoveTo(FromBall({0, -1}, 120));
    Release(FromBall({0, -1}, 120));
    // The counters are not reset between cases, so zero here also covers the cases before.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(input->IsCalculateCenterJoystick());
    EXPECT_FALSE(aim->IsShow());
    mover->SetPosition(glm::vec3(0.0f, BALL_Y, 0.0f));
    level->SetIsWaitInput(true);
    Steps(1);
  }
}

TEST_F(Aiming, AReleaseWhileInputIsClosedKeepsTheJoystickHeld) {
  Press(FromBall({0, -1}, 100));
  ASSERT_EQ(starts, 1);
  // Closed between press and release: the aim has begun, but its release must go unheard.
  level->SetIsWaitInput(false);
  Release(FromBall({0, -1}, 100));
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(input->IsCalculateCenterJoystick());
  EXPECT_FALSE(level->IsMoveBall());
}

TEST_F(Aiming, ASecondFingerNeitherRestartsNorDoublesTheShot) {
  Press(FromBall({0, -1}, 150), 0);
  // This finger alone would aim at (-1, 0), so a switch to it would show in the direction below.
  Press(FromBall({1, 0}, 150), 1);
  EXPECT_EQ(starts, 1);
  Steps(1);
  // The direction keeps following the first finger.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(input->DirectionJoystick(), glm::vec2(0, 1), 1e-4f)));
  Release(FromBall({0, -1}, 150), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(level->IsMoveBall());
  // Lifting the leftover finger after the shot must not raise a second end.
  Release(FromBall({1, 0}, 150), 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(starts, 1);
}

TEST_F(Aiming, AReleaseOverTheCentreGivesNoDirectionAndKeepsWaiting) {
  const glm::vec2 centre = BallOnScreen();
  Press(centre);
  Steps(1);
  // Finger and ball coincide, so there is no vector to normalize and the end is raised with zero.
  Release(centre);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(released, glm::vec2(0.0f));
  Steps(3);
  EXPECT_FALSE(level->IsMoveBall());
  EXPECT_TRUE(level->IsWaitInput());
  EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(BallPosition(), glm::vec3(0.0f, BALL_Y, 0.0f));
  // Input stays open: the next aim is taken.
  Press(FromBall({0, -1}, 80));
  EXPECT_EQ(starts, 2);
}

TEST_F(Aiming, TheDirectionPointsFromTheFingerToTheBallWhateverTheDragLength) {
  struct Case {
    const char* name;
    glm::vec2 fingerWay;  // screen, from the ball
    glm::vec2 aim;        // canvas plane, the world's (x, z)
  };
  const float s = std::sqrt(0.5f);
  for (const Case& c : {Case{"below aims up", {0, -1}, {0, 1}}, Case{"right aims left", {1, 0}, {-1, 0}},
                        Case{"above aims down", {0, 1}, {0, -1}}, Case{"up-right aims down-left", {s, s}, {-s, -s}}}) {
    // One pixel and 250 must give the same unit direction, so the drag's length does not leak into
    // it.
    for (float pixels : {1.0f, 250.0f}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << pixels << " px");
      // The count grows over all the runs of both loops, so the check is on the difference.
      const int before = ends;
      Press(FromBall(c.fingerWay, pixels));
      Steps(1);
      Release(FromBall(c.fingerWay, pixels));
      ASSERT_EQ(ends, before + 1);
      EXPECT_NEAR(released.x, c.aim.x, 1e-3f);
      EXPECT_NEAR(released.y, c.aim.y, 1e-3f);
      // The release has launched the ball. It goes back to rest at the origin, from which the next
      // finger position is measured.
      mover->SetPosition(glm::vec3(0.0f, BALL_Y, 0.0f));
      Steps(1);
    }
  }
}

TEST_F(Aiming, AReleaseOutsideThePlayAreaStillShootsOnce) {
  Press(FromBall({0, -1}, 100));
  // Negative coordinates lie outside the screen, where the release must still reach the aim begun
  // inside.
  MoveTo({-300.0f, -500.0f});
  Release({-300.0f, -500.0f});
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(level->IsMoveBall());
  Steps(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(Aiming, LosingFocusWhileAimingDropsTheAimWithoutAShot) {
  Press(FromBall({0, -1}, 100));
  Steps(2);
  ASSERT_TRUE(aim->IsShow());
  inputSystem->InjectFocus(false);
  Steps(2);
  // Dropping the aim raises the end event too; its zero direction is what keeps the ball still.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(released, glm::vec2(0.0f));
  EXPECT_FALSE(input->IsCalculateCenterJoystick());
  EXPECT_FALSE(aim->IsShow());
  EXPECT_EQ(line->PositionCount(), 0);
  EXPECT_FALSE(level->IsMoveBall());
  inputSystem->InjectFocus(true);
  Steps(1);
  Press(FromBall({0, -1}, 100));
  Steps(1);
  Release(FromBall({0, -1}, 100));
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(level->IsMoveBall());
}

TEST_F(Aiming, HidingThePlayAreaWhileAimingDropsTheAimAndInputStaysUsable) {
  Press(FromBall({0, -1}, 100));
  input->gameObject->SetActive(false);
  Steps(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(input->IsCalculateCenterJoystick());
  // This release belongs to the aim already dropped, so it must not add an end: the total of 2
  // below is the drop and the later shot.
  Release(FromBall({0, -1}, 100));
  input->gameObject->SetActive(true);
  Press(FromBall({0, -1}, 100));
  Steps(1);
  Release(FromBall({0, -1}, 100));
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  EXPECT_NEAR(released.y, 1.0f, 1e-3f);
}

TEST_F(Aiming, AResizeWhileAimingKeepsTheBallAsTheCentre) {
  Press(FromBall({0, -1}, 100));
  Steps(1);
  // Wider than 9:16: the view letterboxes and the ball lands elsewhere on screen.
  eng::Screen::SetSize(900, 960);
  // FromBall projects the ball again after the resize, so the finger is straight below its new
  // place. A centre kept from before would tilt the direction away from (0, 1).
  MoveTo(FromBall({0, -1}, 100));
  Steps(1);
  EXPECT_NEAR(input->DirectionJoystick().x, 0.0f, 1e-3f);
  EXPECT_NEAR(input->DirectionJoystick().y, 1.0f, 1e-3f);
  Release(FromBall({0, -1}, 100));
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(released.y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace balltest
