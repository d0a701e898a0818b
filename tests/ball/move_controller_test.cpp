/*
 * Steps a simulated world frame by frame and checks how a launched ball moves, bounces, meets
 * skittles and stops, and how the camera view behaves. A test sets up the level and the mover,
 * calls Launch, advances time with Steps, StepUntil or world.Step, then reads the velocity, the
 * level's flags, the trail or the view. Cases looped over inside one test share one world, so the
 * state a case leaves behind has to be undone before the next begins.
 */
#include <limits>

#include "ball_fixture.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace balltest {
namespace {

class BallMotion : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    Steps(1);
  }
  glm::vec3 Velocity() const { return body->GetVelocity(); }
  // A ball at rest gives the zero vector back, because normalizing it would divide by zero and
  // fill the heading with NaN.
  glm::vec3 Heading() const {
    glm::vec3 v = Velocity();
    return glm::length(v) > 0 ? glm::normalize(v) : v;
  }
  eng::Transform* View() const { return rig.camera->transform; }
  // Steps until `_done` holds (at most `_frames` frames); false if it never did.
  template <typename F>
  bool StepUntil(F _done, int _frames = 600, float _dt = DT) {
    // The condition is tested after the step, so one that already holds still costs a frame.
    for (int i = 0; i < _frames; ++i) {
      world.Step(_dt);
      if (_done()) return true;
    }
    return false;
  }
};

TEST_F(BallMotion, TheShotEndsInTheFirstFrameThatReachesLevelTime) {
  struct Case {
    float dt;
    float levelTime;
  };
  // With dt 0.1 and levelTime 0.25 the clock reads 0.1, then 0.2, and the step to 0.3 must end the
  // shot.
  for (Case c : {Case{DT, 0.5f}, Case{0.1f, 0.25f}, Case{0.25f, 3.0f}, Case{DT, 3.0f}}) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", levelTime " << c.levelTime);
    level->levelTime = c.levelTime;
    Launch({0, 1});
    ASSERT_TRUE(level->IsMoveBall());
    float before = 0.0f;
    while (level->IsMoveBall()) {
      // Read before the step, this ends up as the clock one frame before the stop, so levelTime
      // must lie above it and no higher than the final Timer().
      before = mover->Timer();
      world.Step(c.dt);
      // The step may just have ended the shot, and then the ball no longer follows the curve's
      // speed.
      if (level->IsMoveBall()) {
        EXPECT_NEAR(glm::length(Velocity()), mover->CurrentSpeed(), 1e-3f);
        EXPECT_TRUE(trail->emitting);
      }
    }
    EXPECT_LT(before, c.levelTime);
    EXPECT_GE(mover->Timer(), c.levelTime);
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(level->shotsEnded, 1) << "the end of the shot is raised once, for the flow to judge it";
    level->shotsEnded = 0;
    const glm::vec3 stopped = BallPosition();
    Steps(2);
    EXPECT_EQ(BallPosition(), stopped);
    // Let the verdict pass, then start over.
    Steps(80);
    mover->SetPosition(glm::vec3(0.0f, BALL_Y, 0.0f));
    level->SetIsWaitInput(true);
    Steps(1);
  }
}

TEST_F(BallMotion, ABadShotTimeEndsTheShotAtOnceWithAWarning) {
  // NaN compares false with any number, so a plain test for zero or less would let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    // A new capture for each value keeps an earlier warning from satisfying this check.
    eng::LogCapture log;
    level->levelTime = bad;
    Launch({0, 1});
    Steps(1);
    EXPECT_FALSE(level->IsMoveBall());
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("BALL: levelTime"));
    Steps(80);
    level->SetIsWaitInput(true);
  }
}

TEST_F(BallMotion, LaunchesOnlyFromRestAndAlongARealDirection) {
  mover->StartMove({0, 0});
  Steps(1);
  EXPECT_FALSE(level->IsMoveBall());
  EXPECT_EQ(Velocity(), glm::vec3(0.0f));
  Launch({1, 0});
  Steps(5);
  const glm::vec3 heading = Heading();
  Launch({0, 1});
  Steps(1);
  // A dot product of 1 means the same way. Had the second launch taken over, it would be near 0.
  EXPECT_NEAR(glm::dot(Heading(), heading), 1.0f, 1e-5f);
  EXPECT_NEAR(heading.x, 1.0f, 1e-5f);
  // Five frames before the second launch and one after it make six; a restarted clock would read
  // one DT.
  EXPECT_NEAR(mover->Timer(), 6 * DT, 1e-5f) << "the second launch did not restart the clock";
}

TEST_F(BallMotion, WallsMirrorTheBallAtTheCurvesSpeed) {
  // A curve that slows steadily: the speed after a bounce is the curve's at that moment.
  mover->speedCurve = ball::SpeedCurve{{0.0f, 1.0f}, {1.0f, 0.5f}};
  mover->speed = 10.0f;
  level->levelTime = 4.0f;
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* name;
    glm::vec2 in;
    glm::vec3 out;
  };
  WallAheadZ(3.0f);
  // A wall across Z flips z and leaves x alone. The steep way is not of unit length, so its
  // expected heading is normalized before the comparison.
  for (const Case& c : {Case{"head-on comes straight back", {0, 1}, {0, 0, -1}},
                        Case{"45 degrees leaves at 45 the other side", {s, s}, {s, 0, -s}},
                        Case{"steep", {0.2f, 1.0f}, glm::normalize(glm::vec3(0.2f, 0, -1.0f))}}) {
    SCOPED_TRACE(c.name);
    Launch(c.in);
    ASSERT_TRUE(StepUntil([&] { return Velocity().z < 0.0f; }, 120));
    EXPECT_NEAR(BallPosition().z, 2.5f, 0.2f) << "bounced at the wall";
    // Lets the mover run once more after the bounce, so the checks below see the speed it sets and
    // not just what the contact left.
    Steps(1);
    EXPECT_NEAR(Heading().x, c.out.x, 1e-3f);
    EXPECT_NEAR(Heading().z, c.out.z, 1e-3f);
    EXPECT_EQ(Velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(Velocity()), mover->CurrentSpeed(), 1e-3f);
    // At 0.2 s the curve is at 0.2 / 4 = 0.05 and gives 0.975, a speed of 9.75. The ball needs
    // about 0.25 s to cover 2.5 units, so after the bounce it must be slower than that.
    EXPECT_LT(mover->CurrentSpeed(), 10.0f * (1.0f - 0.5f * 0.2f / 4.0f));
    // Placing the ball also stops the shot, so the next Launch starts from rest.
    mover->SetPosition(glm::vec3(0.0f, BALL_Y, 0.0f));
    Steps(1);
  }
}

TEST_F(BallMotion, ACornerSendsTheBallOutOfIt) {
  // Both walls are met before the next update: the second bounce starts from the first one's
  // way, so the ball leaves the corner instead of being turned back into the first wall.
  const glm::vec3 corner(2.5f, BALL_Y, 2.5f);  // where the ball touches both
  // The walls are centred at 3.25 and 0.5 thick, so their inner faces lie at 3.0, half a unit
  // beyond the corner point above.
  Wall({0, 0.6f, 3.25f}, {20, 1.2f, 0.5f});
  Wall({3.25f, 0.6f, 0}, {0.5f, 1.2f, 20});
  Launch({1, 1});
  ASSERT_TRUE(StepUntil([&] { return Velocity().x < 0.0f && Velocity().z < 0.0f; }, 60));
  Steps(20);
  // A clean diagonal exit has about -0.71 on both axes; -0.3 leaves room for the solver.
  EXPECT_LT(Heading().x, -0.3f);
  EXPECT_LT(Heading().z, -0.3f);
  EXPECT_GT(glm::distance(BallPosition(), corner), 3.0f);
}

// A contact reported while the solver has pushed the ball aside: a skittle's push is undone; the
// limb of a knocked skittle (a collider below the tagged object) is anything else, so the push
// stands until the next update, which keeps its way.
TEST_F(BallMotion, OnlyTheSkittleItselfIsPassedStraightThrough) {
  struct Case {
    const char* what;
    bool limb;
    bool undone;
  };
  for (Case c : {Case{"skittle", false, true}, Case{"limb of a knocked skittle", true, false}}) {
    SCOPED_TRACE(c.what);
    eng::GameObject* root = eng::GameObject::Create("Skittle");
    root->tag = ball::MoveController::SKITTLE_TAG;
    eng::GameObject* limb = eng::GameObject::Create("Arm", &root->transform);
    mover->SetPosition({0.0f, BALL_Y, 0.0f});
    Launch({0, 1});
    Steps(2);
    const glm::vec3 straight = Velocity();
    // Keeps the forward speed and adds a sideways part, as a solver push would.
    const glm::vec3 pushed = glm::vec3(2.0f, 0.0f, straight.z);
    mover->GetComponent<eng::Rigidbody>()->SetVelocity(pushed);
    eng::Collision contact;
    contact.gameObject = c.limb ? limb : root;
    // The handler is called directly, with no step between the push and the contact, so the
    // velocity read next is its work alone.
    mover->OnCollisionEnter(contact);
    if (c.undone) {
      EXPECT_LT(glm::distance(Velocity(), straight), 1e-3f);
    } else {
      EXPECT_EQ(Velocity(), pushed);
      Steps(1);
      EXPECT_GT(Heading().x, 0.1f) << "the next update keeps the pushed way";
    }
    eng::Destroy(root);
    Steps(1);
  }
}

TEST_F(BallMotion, NoTrailStreakJoinsTheOldAndTheNewPlace) {
  Launch({0, 1});
  Steps(20);
  // Without points here, the empty trail checked below would prove nothing.
  ASSERT_GT(trail->PositionCount(), 3);
  const glm::vec3 there(8.0f, BALL_Y, -6.0f);
  mover->SetPosition(there);
  EXPECT_FALSE(level->IsMoveBall());
  EXPECT_EQ(trail->PositionCount(), 0);
  Steps(3);
  EXPECT_EQ(BallPosition(), there);
  EXPECT_TRUE(level->IsWaitInput()) << "placing the ball does not end the attempt";
  Launch({-1, 0});
  Steps(10);
  ASSERT_GT(trail->PositionCount(), 0);
  // Ten frames carry the ball at most 10 * DT * speed from the new place. A point left from the
  // first shot would be at least 10 units away, the distance from (0, 0) to (8, -6).
  for (int i = 0; i < trail->PositionCount(); ++i)
    EXPECT_LT(glm::distance(trail->GetPosition(i), there), 10 * DT * mover->speed + 0.01f) << "point " << i;
}

TEST_F(BallMotion, ALongFrameDoesNotLetTheBallThroughAWall) {
  const float halfWidth = 5.0f, halfDepth = 8.0f;
  Arena(2 * halfWidth, 2 * halfDepth);
  level->levelTime = 3.0f;
  for (float speed : {ball::BALL_SPEED, 3.0f * ball::BALL_SPEED}) {
    SCOPED_TRACE(speed);
    mover->speed = speed;
    mover->SetPosition(glm::vec3(0.0f, BALL_Y, 0.0f));
    Steps(1);
    Launch({0.3f, 1.0f});
    int frames = 0;
    // Three seconds in steps of 0.25 take 12 frames, so the limit of 20 leaves room and still
    // stops a shot that never ends.
    while (level->IsMoveBall() && frames++ < 20) {
      world.Step(0.25f);
      const glm::vec3 p = BallPosition();
      ASSERT_LT(std::abs(p.x), halfWidth) << "frame " << frames;
      ASSERT_LT(std::abs(p.z), halfDepth) << "frame " << frames;
      EXPECT_NEAR(p.y, BALL_Y, 1e-4f);
    }
    EXPECT_FALSE(level->IsMoveBall());
    Steps(80);  // the verdict
    level->SetIsWaitInput(true);
  }
}

TEST_F(BallMotion, TheShakeEndsWithTheViewBackAtTheRigsOrigin) {
  for (int shakes : {1, 3}) {
    SCOPED_TRACE(shakes);
    for (int i = 0; i < shakes; ++i) {
      rig.controller->Shake();
      // Two frames are shorter than a shake, so with three of them the later ones start while the
      // view is still displaced.
      Steps(2);
    }
    EXPECT_GT(glm::length(View()->GetLocalPosition()), 0.0f);
    EXPECT_LE(glm::length(View()->GetLocalPosition()), glm::length(glm::vec3(0.3f)) + 1e-4f);
    // Turns the 0.2 s of a shake into frames; the two extra cover the fraction lost in the cast.
    Steps(static_cast<int>(0.2f / DT) + 2);
    // Exact zero matters: a shake that took a displaced view as its origin would leave an offset
    // behind.
    EXPECT_EQ(View()->GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(View()->GetLocalEulerAngles(), glm::vec3(0.0f));
  }
}

TEST_F(BallMotion, TheCameraRigFramesTheLargestArena) {
  // 12 x 18 inside, walls 0.5 thick and 1.2 high: every corner in view, floor and wall tops.
  const eng::ScreenRect view = rig.camera->PixelRect();
  // Half of 12 and 18 plus the 0.5 wall gives 6.5 and 9.5, the outer corners.
  for (float x : {-6.5f, 6.5f})
    for (float y : {0.0f, 1.2f})
      for (float z : {-9.5f, 9.5f}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
        const glm::vec3 p = rig.camera->WorldToScreenPoint({x, y, z});
        // A positive depth means in front of the camera; a point behind it could still project
        // inside the rectangle.
        EXPECT_GT(p.z, 0.0f);
        EXPECT_GT(p.x, view.x);
        EXPECT_LT(p.x, view.x + view.width);
        EXPECT_GT(p.y, view.y);
        EXPECT_LT(p.y, view.y + view.height);
      }
  // Up the screen is +Z: the far wall is drawn above the near one.
  EXPECT_GT(rig.camera->WorldToScreenPoint({0, 0, 9}).y, rig.camera->WorldToScreenPoint({0, 0, -9}).y);
  EXPECT_GT(rig.camera->WorldToScreenPoint({5, 0, 0}).x, rig.camera->WorldToScreenPoint({-5, 0, 0}).x);
}

}  // namespace
}  // namespace balltest
