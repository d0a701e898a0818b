// Lines, trails and particles without GL: their geometry and their simulation in game time.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// A world with the null renderer, as in a headless run.
struct Headless : ::testing::Test {
  Headless() { world.AddSystem(std::make_unique<eng::RenderSystem>(), eng::RenderSystem::ORDER); }
  void Frames(int _n) {
    for (int i = 0; i < _n; ++i) world.Step(DT);
  }
  eng::World world;
};

// Alpha stays 1 up to 40 % and then falls to 0. With vertices at the two ends only, it would fall
// evenly and already be 0.6 at that key, so the line needs an extra pair of vertices at x = 4.
TEST(LineRenderer, FadesAlongItsLengthWithAVertexAtEveryKey) {
  eng::World world;
  auto* line = eng::GameObject::Create("Aim")->AddComponent<eng::LineRenderer>();
  line->SetPositions({{0, 0, 0}, {10, 0, 0}});
  eng::Gradient g;
  g.SetKeys({{eng::Color(1, 1, 0), 0}, {eng::Color(1, 1, 0), 1}}, {{1, 0}, {1, 0.4f}, {0, 1}});
  line->colorGradient = g;
  eng::ColorGeometry geo;
  line->BuildGeometry({5, 10, -5}, geo);
  // Start, the 40 % key and the end, two vertices across each.
  ASSERT_EQ(geo.vertices.size(), 6u);
  // Three pairs of vertices bound two quads, each of two triangles: 2 * 2 * 3 = 12.
  EXPECT_EQ(geo.indices.size(), 12u);
  EXPECT_FLOAT_EQ(geo.vertices[0].color.a, 1.0f);
  EXPECT_NEAR(geo.vertices[2].position.x, 4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(geo.vertices[2].color.a, 1.0f);
  EXPECT_FLOAT_EQ(geo.vertices[4].color.a, 0.0f);
  // The ribbon has its width, across the line.
  EXPECT_NEAR(glm::distance(geo.vertices[0].position, geo.vertices[1].position), 0.1f, 1e-4f);
}

TEST(LineRenderer, KeepsItsWidthAroundAFoldAndDrawsNothingBelowTwoPoints) {
  eng::World world;
  auto* line = eng::GameObject::Create("Aim")->AddComponent<eng::LineRenderer>();
  line->alignment = eng::LineAlignment::HORIZONTAL;
  line->startWidth = line->endWidth = 1.0f;
  line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  eng::ColorGeometry geo;
  line->BuildGeometry({0, 10, 0}, geo);
  ASSERT_EQ(geo.vertices.size(), 6u);
  // At the right-angle fold the two corner vertices sit half a width from both segments.
  glm::vec3 a = geo.vertices[2].position, b = geo.vertices[3].position;
  // The segments run along x and z and meet at (4, 0, 0), so the corner vertices are offset by 0.5
  // on both axes. They lie about 1.41 apart, and that is what keeps each segment 1 wide up to the
  // fold.
  EXPECT_NEAR(std::abs(a.x - 4.0f), 0.5f, 1e-3f);
  EXPECT_NEAR(std::abs(a.z), 0.5f, 1e-3f);
  EXPECT_NEAR(std::abs(b.x - 4.0f), 0.5f, 1e-3f);
  line->SetPositionCount(1);
  // Emptied first, so that the check sees only what this build adds.
  geo.Clear();
  line->BuildGeometry({0, 10, 0}, geo);
  EXPECT_TRUE(geo.vertices.empty());
  line->SetPositionCount(3);
  // Shrinking to one point kept (0, 0, 0) and dropped the old third point (4, 0, 4), which must
  // not come back.
  EXPECT_EQ(line->GetPosition(2), glm::vec3(0, 0, 0)) << "grown with copies of the last point";
}

TEST(LineRenderer, AnOutlineLiesUnderTheLineWiderAndFadingWithIt) {
  eng::World world;
  auto* line = eng::GameObject::Create("Aim")->AddComponent<eng::LineRenderer>();
  line->alignment = eng::LineAlignment::HORIZONTAL;
  line->startWidth = line->endWidth = 0.4f;
  line->outlineWidth = 0.1f;
  line->outlineColor = eng::Color(0, 0, 0, 0.5f);
  line->SetPositions({{0, 0, 0}, {10, 0, 0}});
  eng::Gradient g;
  g.SetKeys({{eng::Color(1, 1, 0), 0}, {eng::Color(1, 1, 0), 1}}, {{1, 0}, {1, 0.4f}, {0, 1}});
  line->colorGradient = g;
  eng::ColorGeometry geo;
  line->BuildGeometry({0, 10, 0}, geo);
  // The border's six vertices first (drawn under), then the line's six.
  ASSERT_EQ(geo.vertices.size(), 12u);
  // The outline adds its width on both sides: 0.4 + 2 * 0.1 = 0.6.
  EXPECT_NEAR(glm::distance(geo.vertices[0].position, geo.vertices[1].position), 0.6f, 1e-4f);
  EXPECT_NEAR(glm::distance(geo.vertices[6].position, geo.vertices[7].position), 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(geo.vertices[0].color.r, 0.0f);
  EXPECT_FLOAT_EQ(geo.vertices[0].color.a, 0.5f);
  // The outline's alpha is multiplied by the line's: 0.5 * 1 at the start, 0.5 * 0 at the end.
  EXPECT_FLOAT_EQ(geo.vertices[4].color.a, 0.0f) << "the border fades out with the line";
  EXPECT_FLOAT_EQ(geo.vertices[6].color.r, 1.0f);
  EXPECT_FLOAT_EQ(geo.vertices[6].color.a, 1.0f);
}

TEST_F(Headless, TrailPointsFadeOutOverTheirTime) {
  eng::GameObject* ball = eng::GameObject::Create("Ball");
  auto* trail = ball->AddComponent<eng::TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 30; ++i) {
    // The step of 0.2 exceeds minVertexDistance, so each frame can leave a point of its own.
    ball->transform.Translate({0.2f, 0, 0});
    world.Step(DT);
  }
  // Points closer than half a second: 30 frames = 0.5 s, so about 29-30 of them.
  EXPECT_GE(trail->PositionCount(), 28);
  EXPECT_LE(trail->PositionCount(), 31);
  eng::ColorGeometry geo;
  trail->BuildGeometry({0, 10, -10}, eng::Time::time, geo);
  ASSERT_GE(geo.vertices.size(), 4u);
  // The oldest point comes first in the geometry and the newest last.
  EXPECT_GT(geo.vertices.back().color.a, geo.vertices.front().color.a) << "opaque at the ball";
  trail->emitting = false;
  // 40 frames are about 0.67 s, longer than the trail's 0.5 s, so even the last point left has
  // expired.
  Frames(40);
  EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(Headless, NoTrailStreakJoinsAnOldAndANewPlace) {
  eng::GameObject* ball = eng::GameObject::Create("Ball");
  auto* trail = ball->AddComponent<eng::TrailRenderer>();
  // Long enough for no point to expire during the test, which lasts about half a second. A streak
  // can't go unnoticed because its points have faded away.
  trail->time = 5.0f;
  // Gives the longest triangle edge in the trail. Neighbouring points are 0.25 apart, while a quad
  // joining two places would have edges of about 20 or more, so a limit of 1 tells them apart. The
  // (k + 1) % 3 closes each triangle from its last vertex to its first.
  auto longestSegment = [&] {
    eng::ColorGeometry geo;
    trail->BuildGeometry({0, 50, 0}, eng::Time::time, geo);
    float longest = 0.0f;
    for (size_t i = 0; i < geo.indices.size(); i += 3)
      for (int k = 0; k < 3; ++k)
        longest = std::max(longest, glm::distance(geo.vertices[geo.indices[i + k]].position,
                                                  geo.vertices[geo.indices[i + (k + 1) % 3]].position));
    return longest;
  };
  auto run = [&](glm::vec3 _from) {
    ball->transform.SetPosition(_from);
    for (int i = 0; i < 10; ++i) {
      ball->transform.Translate({0.25f, 0, 0});
      world.Step(DT);
    }
  };
  run({0, 0, 0});
  // Teleport and clear (the ball put back for a new attempt).
  ball->transform.SetPosition({0, 0, 20});
  trail->Clear();
  run({0, 0, 20});
  EXPECT_LT(longestSegment(), 1.0f);
  // Teleport while not emitting, then emit again: the old piece stays apart from the new one.
  trail->emitting = false;
  // One step with emitting off lets the trail notice the break; otherwise the flag would go off
  // and on again between two steps.
  world.Step(DT);
  ball->transform.SetPosition({0, 0, -20});
  trail->emitting = true;
  run({0, 0, -20});
  EXPECT_LT(longestSegment(), 1.0f);
}

TEST_F(Headless, ParticlesFlyFallAndDieInGameTime) {
  eng::Random::Seed(7);
  eng::GameObject* go = eng::GameObject::Create("Confetti");
  go->transform.SetPosition({0, 2, 0});
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->burstCount = 25;
  // Equal ends make each range a fixed value. With no speed and no radius, the particles start at
  // the emitter and gravity alone moves them.
  ps->startLifetime = {1.0f, 1.0f};
  ps->startSpeed = {0.0f, 0.0f};
  ps->shapeRadius = 0.0f;
  ps->gravity = {0, -10, 0};
  ps->Play();
  // Play emits the burst at once, before any step.
  EXPECT_EQ(ps->ParticleCount(), 25);
  Frames(30);  // half a second: y = 2 - 0.5 g t^2, within a step's error
  // Moving in whole steps puts the height off by about 0.5 * 10 * 0.5 / 60 = 0.04, well within the
  // tolerance.
  for (const eng::Particle& p : ps->Particles()) EXPECT_NEAR(p.position.y, 2.0f - 1.25f, 0.1f);
  eng::Time::timeScale = 0.0f;  // a paused game pauses the effect
  // A full second of frames, more than the half second the particles have left, so they survive
  // only if their age follows the scaled time.
  Frames(60);
  EXPECT_EQ(ps->ParticleCount(), 25);
  eng::Time::timeScale = 1.0f;
  // With the first 30 frames this makes 61, one more than the lifetime needs, so float rounding
  // can't keep a particle alive.
  Frames(31);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Headless, ParticleShapesAndLimitsHold) {
  struct Case {
    eng::ParticleShape shape;
    float coneAngle;
    float minUp;  // smallest upward share of a direction
  };
  // With a speed of 1, velocity.y is the upward share itself. A direction within 30 degrees of
  // straight up has at least cos 30 = 0.866 of it; for the sphere -1 sets no real limit, hence its
  // extra check below.
  for (Case c : {Case{eng::ParticleShape::CONE, 30.0f, std::cos(glm::radians(30.0f)) - 1e-3f},
                 Case{eng::ParticleShape::SPHERE, 0.0f, -1.0f}}) {
    auto* ps = eng::GameObject::Create("Burst")->AddComponent<eng::ParticleSystem>();
    ps->shape = c.shape;
    ps->coneAngle = c.coneAngle;
    ps->startSpeed = {1.0f, 1.0f};
    ps->maxParticles = 50;
    // 30 more than maxParticles allows; the surplus is dropped.
    ps->Emit(80);
    EXPECT_EQ(ps->ParticleCount(), 50);
    float lowest = 1.0f;
    for (const eng::Particle& p : ps->Particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
      lowest = std::min(lowest, p.velocity.y);
    }
    EXPECT_GE(lowest, c.minUp);
    if (c.shape == eng::ParticleShape::SPHERE) {
      EXPECT_LT(lowest, 0.0f) << "a sphere throws downwards too";
    }
  }
}

TEST_F(Headless, TheSameSeedGivesTheSameBurst) {
  // Reseeds before each burst and returns the particles by value, so the first result stays as it
  // was after five frames while the second burst steps the same world further.
  auto burst = [&] {
    eng::Random::Seed(42);
    auto* ps = eng::GameObject::Create("Burst")->AddComponent<eng::ParticleSystem>();
    ps->startColors = {eng::Color(1, 0, 0), eng::Color(0, 1, 0)};
    ps->Emit(10);
    Frames(5);
    return ps->Particles();
  };
  auto a = burst(), b = burst();
  // Must hold before the loop, which indexes both lists by the first one's size.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared exactly: the same random draws and the same steps must give identical floats.
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].startColor, b[i].startColor);
  }
}

struct CountingOverlay : eng::RenderOverlay {
  int calls = 0;
  void DrawOverlay(int, int) override { ++calls; }
};

TEST_F(Headless, TheNullRendererDrawsNothingAndCapturesNothing) {
  auto* rs = world.GetSystem<eng::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  EXPECT_TRUE(rs->IsNull());
  CountingOverlay overlay;
  eng::AddRenderOverlay(&overlay, 0);
  Frames(3);
  EXPECT_EQ(overlay.calls, 0);
  // The overlay lives on this test's stack, so it has to be unregistered before it goes out of
  // scope.
  eng::RemoveRenderOverlay(&overlay);
  eng::PixelBuffer picture;
  EXPECT_FALSE(rs->Capture(1, picture));
  // Has to exist before the call whose log message it should catch.
  eng::LogCapture captured;
  EXPECT_FALSE(rs->SaveScreenshot(::testing::TempDir() + "/never.png"));
  EXPECT_TRUE(captured.Contains("RENDER"));
}

}  // namespace
