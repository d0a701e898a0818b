// Hits are felt: the ball's contacts with the game's skittles and walls set off the game's own
// effects at the contact, without changing the ball's way.
#include "ball/hit_feedback.h"

#include "ball/ball_fixture.h"
#include "content/hit_effects.h"
#include "content/skittle_template.h"
#include "engine/render/particle_system.h"

namespace balltest {
namespace {

// Fires a real ball at a skittle with a wall behind it and reads the outcome off two particle
// systems. SetUp lets the base fixture build the mover first, then adds a HitFeedback to the
// ball's object and wires the ball and both effects into it. The test steps until a particle count
// rises above zero, so place and direction are read in the step of the hit.
class HitEffects : public BallTest {
 protected:
  eng::GameObject* MakeSkittle() override { return content::CreateSkittle(nullptr); }
  void SetUp() override {
    BallTest::SetUp();
    Floor();
    feel = mover->gameObject->AddComponent<ball::HitFeedback>();
    feel->ball = eng::Ref<ball::MoveController>(mover);
    skittleFx = content::CreateSkittleHitBurst(nullptr);
    wallFx = content::CreateWallBounceFlash(nullptr);
    feel->skittleHit = eng::Ref<eng::ParticleSystem>(skittleFx);
    feel->wallBounce = eng::Ref<eng::ParticleSystem>(wallFx);
    level->levelTime = 3.0f;
    Steps(1);
  }
  glm::vec3 Velocity() const { return body->GetVelocity(); }
  // Asks _done after each step and stops at the first yes, leaving the world as it was then; false
  // means _frames steps passed without one.
  template <typename F>
  bool StepUntil(F _done, int _frames) {
    for (int i = 0; i < _frames; ++i) {
      world.Step(DT);
      if (_done()) return true;
    }
    return false;
  }

  ball::HitFeedback* feel = nullptr;
  eng::ParticleSystem* skittleFx = nullptr;
  eng::ParticleSystem* wallFx = nullptr;
};

TEST_F(HitEffects, ASkittleHitBurstsAtTheSkittleAndAWallBounceSparksAtTheWall) {
  SkittleAt({0.0f, 0.0f, 2.0f});
  WallAheadZ(6.0f);
  Steps(2);
  Launch({0.0f, 1.0f});
  ASSERT_TRUE(StepUntil([&] { return skittleFx->ParticleCount() > 0; }, 60)) << "no burst at the skittle";
  EXPECT_NEAR(skittleFx->transform->GetPosition().z, 2.0f, 1.0f);
  // Has to be read before the next wait, which runs on until the wall effect has particles.
  EXPECT_EQ(wallFx->ParticleCount(), 0) << "nothing at the wall yet";
  EXPECT_GT(Velocity().z, 0.0f) << "the ball keeps its way through the skittle";
  ASSERT_TRUE(StepUntil([&] { return wallFx->ParticleCount() > 0; }, 60)) << "no sparks at the wall";
  EXPECT_NEAR(wallFx->transform->GetPosition().z, 5.5f, 0.6f);
  // The sparks leave the wall, back towards the ball.
  EXPECT_LT((wallFx->transform->GetRotation() * glm::vec3(0, 1, 0)).z, -0.9f);
  EXPECT_LT(Velocity().z, 0.0f) << "the ball came back off the wall as before";
}

}  // namespace
}  // namespace balltest
