#include "ball_fixture.h"

namespace balltest {
namespace {

class AimLine : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    aim->distance = 5.0f;
    aim->maxCountReflection = 5;
    Steps(1);
  }
  // The line drawn this frame for `_direction`, as the line renderer holds it.
  std::vector<glm::vec3> LineFor(glm::vec2 _direction) {
    aim->BuildLine(_direction);
    return line->Positions();
  }
  static float Length(const std::vector<glm::vec3>& _points) {
    float sum = 0.0f;
    for (size_t i = 1; i < _points.size(); ++i) sum += glm::distance(_points[i - 1], _points[i]);
    return sum;
  }
  static void ExpectPoints(const std::vector<glm::vec3>& _actual, const std::vector<glm::vec3>& _expected) {
    ASSERT_EQ(_actual.size(), _expected.size());
    for (size_t i = 0; i < _expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "point " << i);
      EXPECT_NEAR(_actual[i].x, _expected[i].x, 1e-3f);
      EXPECT_NEAR(_actual[i].y, _expected[i].y, 1e-6f);
      EXPECT_NEAR(_actual[i].z, _expected[i].z, 1e-3f);
    }
  }
};

TEST_F(AimLine, FollowsTheAimAndFoldsAtWallsInReach) {
  const float h = 0.15f;
  const float s = std::sqrt(0.5f);
  constexpr float NONE = -1.0f;
  struct Case {
    const char* name;
    float wallAhead;  // distance of a wall across +Z, NONE for none
    int wallLayer;    // -1: the wall layer
    glm::vec2 direction;
    std::vector<glm::vec3> points;
  };
  const std::vector<Case> cases = {
      {"nothing ahead: one segment of the full length", NONE, -1, {0, 1}, {{0, h, 0}, {0, h, 5}}},
      {"sideways, nothing ahead", NONE, -1, {-1, 0}, {{0, h, 0}, {-5, h, 0}}},
      {"a wall 2 ahead: to it and 3 back along itself", 2.0f, -1, {0, 1}, {{0, h, 0}, {0, h, 2}, {0, h, -1}}},
      {"a wall at 45 degrees: folds the other side of the normal", 2.0f, -1, {s, s},
       {{0, h, 0}, {2, h, 2}, {2 + 5 * s - 2, h, 2 - (5 * s - 2)}}},
      {"a wall exactly at the full length is not reflected", 5.0f, -1, {0, 1}, {{0, h, 0}, {0, h, 5}}},
      {"a wall outside the mask is ignored", 2.0f, 0, {0, 1}, {{0, h, 0}, {0, h, 5}}},
      {"a zero direction: two coincident points", 2.0f, -1, {0, 0}, {{0, h, 0}, {0, h, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* obstacle = c.wallAhead == NONE ? nullptr : WallAheadZ(c.wallAhead, c.wallLayer);
    Steps(1);
    ExpectPoints(LineFor(c.direction), c.points);
    eng::Destroy(obstacle);
    Steps(1);
  }
}

// With the game's own tuning, a bank shot in the deepest arena still shows where the ball goes
// after the first wall: the second leg is drawn long enough to read, half of it before the fade.
TEST_F(AimLine, TheGamesLineShowsTheFirstFoldAndTheSecondLegInADeepArena) {
  aim->distance = ball::AIM_DISTANCE;
  aim->maxCountReflection = ball::AIM_MAX_REFLECTIONS;
  // The ball near the bottom of an 18-deep, 12-wide arena, aimed up and right at 30 degrees off
  // the side wall: the first fold is on the right wall about 11 units away.
  eng::GameObject* right = Wall({5.5f, BALL_Y, 0.0f}, {1, 2, 40});
  eng::GameObject* left = Wall({-6.5f, BALL_Y, 0.0f}, {1, 2, 40});
  Steps(1);
  const std::vector<glm::vec3> points = LineFor(glm::normalize(glm::vec2(0.5f, 0.866f)));
  ASSERT_GE(points.size(), 3u) << "the first fold is drawn";
  EXPECT_NEAR(points[1].x, 5.0f, 1e-3f);
  const float secondLeg = glm::distance(points[1], points[2]);
  EXPECT_GE(secondLeg, 5.0f) << "the leg after the first wall reads on a phone";
  EXPECT_GE(ball::AIM_WIDTH, 0.4f) << "about 8 px wide at 540 x 960";
  EXPECT_GT(line->outlineWidth, 0.0f) << "a border keeps the line visible on a floor of its colour";
  eng::Destroy(right);
  eng::Destroy(left);
}

TEST_F(AimLine, MoreWallsThanReflectionsEndsAtTheLastFold) {
  // A corridor 1.2 deep: every fold is 1.2 further, so five folds use 5.4 of a 10 long line.
  Wall({0, 0.6f, 0.85f}, {20, 1.2f, 0.5f});
  Wall({0, 0.6f, -0.85f}, {20, 1.2f, 0.5f});
  aim->distance = 10.0f;
  Steps(1);
  std::vector<glm::vec3> points = LineFor({0, 1});
  ASSERT_EQ(points.size(), 6u);
  EXPECT_NEAR(Length(points), 5.4f, 1e-3f);
  EXPECT_NEAR(points.back().z, 0.6f, 1e-3f);
}

TEST_F(AimLine, ReflectionsAreCountedAgainstTheRemainingLength) {
  // The corridor again with the default 5: four folds use 4.2, the closing 0.8 reaches no wall.
  Wall({0, 0.6f, 0.85f}, {20, 1.2f, 0.5f});
  Wall({0, 0.6f, -0.85f}, {20, 1.2f, 0.5f});
  Steps(1);
  std::vector<glm::vec3> points = LineFor({0, 1});
  ASSERT_EQ(points.size(), 6u);
  EXPECT_NEAR(Length(points), 5.0f, 1e-3f);
  EXPECT_NEAR(points.back().z, -0.6f + 0.8f, 1e-3f);
}

TEST_F(AimLine, NoLengthGivesTheStartPointOnly) {
  WallAheadZ(2.0f);
  for (float d : {0.0f, -1.0f}) {
    SCOPED_TRACE(d);
    aim->distance = d;
    ExpectPoints(LineFor({0, 1}), {{0, 0.15f, 0}});
  }
}

TEST_F(AimLine, ShowsWhileAimingAndEmptiesOnRelease) {
  const glm::vec2 below = BallOnScreen() + glm::vec2(0, -100);
  Press(below);
  Steps(1);
  EXPECT_TRUE(aim->IsShow());
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_NEAR(line->GetPosition(1).z, 5.0f, 1e-3f);
  Release(below);
  EXPECT_FALSE(aim->IsShow());
  EXPECT_EQ(line->PositionCount(), 0);
  Steps(2);
  EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(AimLine, GradientIsSolidOverTheFirstFortyPercentThenFades) {
  aim->SetAimColor(eng::Color(0.2f, 0.4f, 0.6f, 0.1f));
  struct Sample {
    float t;
    float alpha;
  };
  for (Sample s : {Sample{0.0f, 1.0f}, Sample{0.4f, 1.0f}, Sample{0.7f, 0.5f}, Sample{1.0f, 0.0f}}) {
    SCOPED_TRACE(s.t);
    eng::Color c = line->colorGradient.Evaluate(s.t);
    EXPECT_NEAR(c.a, s.alpha, 1e-4f);
    EXPECT_NEAR(c.r, 0.2f, 1e-4f);
    EXPECT_NEAR(c.g, 0.4f, 1e-4f);
    EXPECT_NEAR(c.b, 0.6f, 1e-4f);
  }
}

}  // namespace
}  // namespace balltest
