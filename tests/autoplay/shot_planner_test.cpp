// The autoplayer's shot prediction and search, on small walled arenas in a bare physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "autoplay/shot_planner.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace {

constexpr float BALL_Y = 0.5f;

class ShotPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wallLayer = eng::Layers::Add("Wall");
    // A flat curve at 4 units/s over 3 s: 12 units of travel, every point fast enough to knock.
    tuning.speed = 4.0f;
    tuning.speedCurve = ball::SpeedCurve();
    tuning.levelTime = 3.0f;
  }
  void TearDown() override { eng::Layers::ResetToDefaults(); }

  void Wall(glm::vec3 _center, glm::vec3 _size) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Wall");
    go->transform.SetPosition(_center);
    go->layer = wallLayer;
    go->AddComponent<eng::BoxCollider>()->size = _size;
  }
  // Four walls around an inner `_width` x `_depth` floor centred on the origin.
  void Arena(float _width, float _depth) {
    const float t = 0.5f;
    Wall({0, 0.6f, _depth / 2 + t / 2}, {_width + 2 * t, 1.2f, t});
    Wall({0, 0.6f, -_depth / 2 - t / 2}, {_width + 2 * t, 1.2f, t});
    Wall({_width / 2 + t / 2, 0.6f, 0}, {t, 1.2f, _depth});
    Wall({-_width / 2 - t / 2, 0.6f, 0}, {t, 1.2f, _depth});
  }
  // Colliders are in the physics scene after a frame.
  void Settle() { world.Step(1.0f / 60.0f); }

  eng::World world;
  eng::PhysicsWorld* physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  int wallLayer = -1;
  autoplay::ShotTuning tuning;
};

TEST_F(ShotPlannerTest, TuningIntegratesTheSpeedCurve) {
  EXPECT_NEAR(tuning.PathLength(), 12.0f, 1e-3f);
  EXPECT_NEAR(tuning.KnockReach(), 12.0f, 1e-3f);
  EXPECT_NEAR(tuning.SpeedAtDistance(6.0f), 4.0f, 1e-4f);
  // Falling linearly from 1 to 0: half the flat distance, and too slow to knock over the last
  // stretch where the speed is at most minBallSpeed.
  tuning.speedCurve = ball::SpeedCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_NEAR(tuning.PathLength(), 6.0f, 0.02f);
  EXPECT_NEAR(tuning.SpeedAtDistance(0.0f), 4.0f, 0.05f);
  EXPECT_EQ(tuning.SpeedAtDistance(100.0f), 0.0f);
  // Above 2 units/s for the first half of the time: three quarters of the way.
  EXPECT_NEAR(tuning.KnockReach(), 4.5f, 0.05f);
}

TEST_F(ShotPlannerTest, PathRunsTheWholeShotAndMirrorsOffWalls) {
  Settle();
  const glm::vec3 start(0.0f, BALL_Y, 0.0f);
  autoplay::PredictedPath open = autoplay::PredictPath(start, {0.0f, 1.0f}, tuning);
  ASSERT_EQ(open.points.size(), 2u);
  EXPECT_NEAR(open.points[1].z, 12.0f, 1e-3f);

  // A wall whose face is 3 units ahead: the ball's surface meets it with its centre 2.5 ahead and
  // comes straight back for the rest of the shot.
  Wall({0.0f, 0.6f, 3.25f}, {20.0f, 1.2f, 0.5f});
  Settle();
  autoplay::PredictedPath back = autoplay::PredictPath(start, {0.0f, 1.0f}, tuning);
  ASSERT_EQ(back.points.size(), 3u);
  EXPECT_NEAR(back.points[1].z, 3.0f - 0.5f * 0.9f, 0.05f);
  EXPECT_NEAR(back.points[2].z, back.points[1].z - (12.0f - back.points[1].z), 0.05f);
  EXPECT_NEAR(back.length, 12.0f, 1e-3f);

  // At 45 degrees it leaves at 45 degrees on the other side of the normal.
  autoplay::PredictedPath slant = autoplay::PredictPath(start, glm::normalize(glm::vec2(1.0f, 1.0f)), tuning);
  ASSERT_GE(slant.points.size(), 3u);
  const glm::vec3 out = glm::normalize(slant.points[2] - slant.points[1]);
  EXPECT_NEAR(out.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(out.z, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(ShotPlannerTest, ScoreCountsSkittlesInReachAndTheKey) {
  Settle();
  const glm::vec3 start(0.0f, BALL_Y, 0.0f);
  autoplay::PredictedPath path = autoplay::PredictPath(start, {0.0f, 1.0f}, tuning);
  autoplay::ShotTargets targets;
  targets.skittles = {{0.3f, 0.0f, 5.0f}, {0.0f, 0.0f, 11.0f}, {2.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 13.0f}};
  autoplay::ShotScore s = autoplay::ScorePath(path, targets, tuning);
  // Beside the line, and past the end of the shot, are out of reach.
  EXPECT_EQ(s.skittlesHit, 2);
  EXPECT_FALSE(s.keyHit);
  targets.key = glm::vec3(0.6f, 0.6f, 8.0f);
  autoplay::ShotScore withKey = autoplay::ScorePath(path, targets, tuning);
  EXPECT_TRUE(withKey.keyHit);
  EXPECT_GT(withKey.score, s.score);
  // The ball slows down: a skittle it only reaches below minBallSpeed is not counted.
  tuning.speedCurve = ball::SpeedCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
  autoplay::ShotScore slow = autoplay::ScorePath(autoplay::PredictPath(start, {0.0f, 1.0f}, tuning),
                                                 {{{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 5.5f}}, std::nullopt}, tuning);
  EXPECT_EQ(slow.skittlesHit, 1);
}

// One skittle at a time about a slanted shot with no walls (12 units from the origin): reached
// within the two radii (0.95 of them), a near miss scores a little up to 0.6 further, and beyond
// that nothing, beside the line, past its end and behind its start alike.
TEST_F(ShotPlannerTest, ASkittleScoresByItsDistanceFromTheWholePath) {
  Settle();
  const glm::vec2 dir(0.6f, 0.8f), side(-0.8f, 0.6f);
  const autoplay::PredictedPath path = autoplay::PredictPath(glm::vec3(0.0f, BALL_Y, 0.0f), dir, tuning);
  enum Expect { HIT, NEAR_MISS, NOTHING };
  struct Case {
    float along, beside;
    Expect expect;
  };
  const Case cases[] = {
      {6.0f, 0.0f, HIT},        {6.0f, 0.9f, HIT},          {6.0f, -0.9f, HIT},      {6.0f, 1.0f, NEAR_MISS},
      {6.0f, -1.5f, NEAR_MISS}, {6.0f, 1.6f, NOTHING},      {6.0f, -3.0f, NOTHING},  {12.5f, 0.0f, HIT},
      {13.2f, 0.0f, NEAR_MISS}, {12.0f, 1.5f, NEAR_MISS},   {13.6f, 0.0f, NOTHING},  {-1.0f, 0.0f, NEAR_MISS},
      {-1.2f, 1.2f, NOTHING},   {0.0f, 0.94f, HIT},
      // Straight past the end along one axis of the floor: 0.9 and 1.3 from the end point.
      {12.72f, 0.54f, HIT},     {13.04f, 0.78f, NEAR_MISS},
  };
  for (const Case& c : cases) {
    const glm::vec2 at = dir * c.along + side * c.beside;
    const autoplay::ShotScore s = autoplay::ScorePath(path, {{glm::vec3(at.x, 0.0f, at.y)}, std::nullopt}, tuning);
    const char* what[] = {"hit", "near miss", "nothing"};
    SCOPED_TRACE(testing::Message() << "along " << c.along << ", beside " << c.beside << ": " << what[c.expect]);
    EXPECT_EQ(s.skittlesHit, c.expect == HIT ? 1 : 0);
    if (c.expect == NEAR_MISS) {
      EXPECT_GT(s.score, 0.0f);
      EXPECT_LT(s.score, 0.15f);
    }
    if (c.expect == NOTHING) {
      EXPECT_EQ(s.score, 0.0f);
    }
  }
}

TEST_F(ShotPlannerTest, SearchAimsAtTheSkittlesAndBanksAroundAWall) {
  Arena(10.0f, 16.0f);
  Settle();
  const glm::vec3 start(0.0f, BALL_Y, -6.0f);
  // Straight ahead, a short row: the best shot runs up the row.
  autoplay::ShotTargets row{{{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.2f}, {0.0f, 0.0f, 4.4f}}, std::nullopt};
  auto best = autoplay::RankShots(start, row, tuning, 3);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].skittlesHit, 3);
  EXPECT_NEAR(best[0].direction.x, 0.0f, 0.05f);
  EXPECT_GT(best[0].direction.y, 0.99f);
  // Candidates come out best first and apart from each other.
  EXPECT_GE(best[0].score, best[1].score);
  EXPECT_GE(best[1].score, best[2].score);
  EXPECT_LT(glm::dot(best[0].direction, best[1].direction), std::cos(glm::radians(3.9f)));

  // A block in the middle hides a skittle: only a bounce off a side wall reaches it (15 units of
  // travel are enough for the way round).
  Wall({0.0f, 0.6f, 0.0f}, {4.0f, 1.2f, 0.5f});
  Settle();
  tuning.speed = 5.0f;
  autoplay::ShotTargets hidden{{{0.0f, 0.0f, 3.0f}}, std::nullopt};
  auto bank = autoplay::RankShots(start, hidden, tuning, 1);
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(bank[0].skittlesHit, 1);
  autoplay::PredictedPath p = autoplay::PredictPath(start, bank[0].direction, tuning);
  EXPECT_GE(p.points.size(), 3u);
}

TEST_F(ShotPlannerTest, FootprintsFoldThePathWhereThePhysicsCastsDo) {
  Arena(10.0f, 16.0f);
  Wall({0.0f, 0.6f, 0.0f}, {4.0f, 1.2f, 0.5f});
  {
    // A turned bar and a round block, as the block templates build them.
    eng::BuildScope scope;
    eng::GameObject* bar = eng::GameObject::Create("Bar");
    bar->transform.SetPosition({-1.5f, 0.0f, 4.5f});
    bar->transform.SetEulerAngles({0.0f, 35.0f, 0.0f});
    bar->layer = wallLayer;
    auto* box = bar->AddComponent<eng::BoxCollider>();
    box->size = {3.0f, 1.0f, 0.75f};
    box->center = {0.0f, 0.5f, 0.0f};
    eng::GameObject* disc = eng::GameObject::Create("Disc");
    disc->transform.SetPosition({2.5f, 0.0f, 3.0f});
    disc->layer = wallLayer;
    auto* round = disc->AddComponent<eng::CapsuleCollider>();
    round->radius = 0.75f;
    round->height = 1.0f;
    round->center = {0.0f, 0.5f, 0.0f};
  }
  Settle();
  tuning.speed = 8.0f;
  const autoplay::FloorObstacles footprints = autoplay::FloorObstacles::Capture(tuning.WallMask());
  EXPECT_EQ(footprints.Count(), 7u);
  const glm::vec3 start(0.0f, BALL_Y, -6.0f);
  for (int deg = 5; deg < 360; deg += 10) {
    const glm::vec2 dir(std::cos(glm::radians(float(deg))), std::sin(glm::radians(float(deg))));
    // The first three folds: past them small differences grow, as they do between two shots.
    const autoplay::PredictedPath cast = autoplay::PredictPath(start, dir, tuning, 3);
    const autoplay::PredictedPath swept = autoplay::PredictPath(footprints, start, dir, tuning, 3);
    ASSERT_EQ(cast.points.size(), swept.points.size()) << deg << " degrees";
    // The first fold exactly; later ones may graze a corner that the physics rounds a little.
    for (size_t i = 0; i + 1 < cast.points.size(); ++i)
      EXPECT_LT(glm::distance(cast.points[i], swept.points[i]), i <= 1 ? 0.05f : 0.5f) << deg << " degrees, point " << i;
  }
}

TEST_F(ShotPlannerTest, DegenerateInputGivesAnEmptyPathNotALoop) {
  Settle();
  const glm::vec3 start(0.0f, BALL_Y, 0.0f);
  EXPECT_EQ(autoplay::PredictPath(start, {0.0f, 0.0f}, tuning).points.size(), 1u);
  EXPECT_EQ(autoplay::PredictPath(start, {NAN, 1.0f}, tuning).points.size(), 1u);
  // A ball boxed in tightly folds at most the given number of times.
  Arena(1.2f, 1.2f);
  Settle();
  autoplay::PredictedPath boxed = autoplay::PredictPath(start, glm::normalize(glm::vec2(1.0f, 0.3f)), tuning, 8);
  EXPECT_LE(boxed.points.size(), 10u);
  autoplay::ShotScore nothing = autoplay::ScorePath(boxed, {}, tuning);
  EXPECT_EQ(nothing.skittlesHit, 0);
}

}  // namespace
