/*
 * Builds the demo arena in a stepped world and runs it for 1200 frames. Each frame checks the
 * ball's position and speed, and compares its heading and the confetti count with the previous
 * frame's to tally turns and bursts. The tallies are judged after the loop.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "scenes/demo_arena.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// The demo as a headless run has it: physics and the null renderer.
TEST(DemoArena, TheBallBouncesAroundInsideTheWallsAtItsSpeed) {
  eng::World world;
  world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  world.AddSystem(std::make_unique<eng::RenderSystem>(), eng::RenderSystem::ORDER);
  scenes::DemoArena arena;
  {
    eng::BuildScope scope;
    arena = scenes::BuildDemoArena();
  }
  int turns = 0, bursts = 0, lastCount = 0;
  glm::vec3 lastDir(0.0f);
  for (int frame = 0; frame < 1200; ++frame) {  // 20 s
    world.Step(DT);
    glm::vec3 p = arena.ball->transform.GetPosition();
    ASSERT_LT(std::abs(p.x), 4.0f) << "frame " << frame;
    ASSERT_LT(std::abs(p.z), 6.0f) << "frame " << frame;
    EXPECT_NEAR(p.y, 0.3f, 1e-3f);
    glm::vec3 v = arena.ball->GetComponent<eng::Rigidbody>()->GetVelocity();
    if (frame > 2) {
      EXPECT_NEAR(glm::length(v), 6.5f, 0.05f) << "frame " << frame;
    }
    glm::vec3 dir = glm::length(v) > 0 ? glm::normalize(v) : v;
    // A turn is a change of heading above about 8 degrees between frames (cos 8.1° ≈ 0.99). The
    // frame guard also keeps the zero lastDir of frame 0 from counting as one.
    if (frame > 2 && glm::dot(dir, lastDir) < 0.99f) ++turns;
    lastDir = dir;
    // From 5 particles, 26 counts as a burst and 25 does not.
    if (arena.confetti->ParticleCount() > lastCount + 20) ++bursts;
    lastCount = arena.confetti->ParticleCount();
  }
  EXPECT_GT(turns, 10);
  EXPECT_GE(bursts, 19) << "a burst every second";
  EXPECT_GT(arena.trail->PositionCount(), 3);
}

}  // namespace
