// The ball through a row of the game's own skittles: they neither stop nor turn it, asleep or
// awake, each contact is felt, and every one of them is knocked down.
#include <algorithm>
#include <cmath>

#include "ball/ball_fixture.h"
#include "content/skittle_template.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "level/skittle.h"

namespace balltest {
namespace {

// Counts the ball's contacts with standing skittles and remembers the frame of the last one.
struct SkittleHits : eng::Component {
  int total = 0;
  long long lastFrame = -1;
  void OnCollisionEnter(const eng::Collision& _c) override {
    if (!_c.gameObject->GetComponent<level::Skittle>()) return;
    ++total;
    lastFrame = eng::Time::frameCount;
  }
};

class BallThroughSkittles : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    Steps(1);
  }
  eng::GameObject* MakeSkittle() override { return content::CreateSkittle(nullptr); }
  glm::vec3 Velocity() const { return body->GetVelocity(); }
  glm::vec3 Heading() const {
    glm::vec3 v = Velocity();
    return glm::length(v) > 0 ? glm::normalize(v) : v;
  }
  eng::Transform* View() const { return rig.camera->transform; }

  // Shoots through a row of skittles slightly off the line, so the solver alone would push the
  // ball aside, after they have stood `_standFrames`; `_asleep`: they must be asleep by then.
  void ShootThroughRow(int _standFrames, bool _asleep) {
    auto* hits = mover->gameObject->AddComponent<SkittleHits>();
    constexpr int COUNT = 5;
    Floor();
    for (int i = 0; i < COUNT; ++i) SkittleAt({i % 2 ? 0.3f : -0.3f, 0.0f, 2.0f + 2.4f * static_cast<float>(i)});
    Steps(_standFrames);
    if (_asleep) {
      for (level::Skittle* s : eng::FindObjectsOfType<level::Skittle>()) ASSERT_TRUE(s->GetComponent<eng::Rigidbody>()->IsSleeping());
    }
    Launch({0, 1});
    int shakenFrames = 0;
    float maxDrift = 0.0f;
    while (BallPosition().z < 13.0f && level->IsMoveBall()) {
      world.Step(DT);
      // Skittles do not deflect it; the limbs of skittles it has knocked over are anything else
      // to the ball and may turn it a little, as the solver pushes.
      maxDrift = std::max(maxDrift, std::abs(BallPosition().x));
      EXPECT_GT(Heading().z, 0.99f);
      EXPECT_NEAR(glm::length(Velocity()), mover->CurrentSpeed(), 1e-3f);
      if (hits->lastFrame == eng::Time::frameCount) {
        EXPECT_TRUE(eng::Tweens::IsTweening(View()->gameObject)) << "each skittle contact shakes the camera";
        ++shakenFrames;
      }
    }
    EXPECT_TRUE(level->IsMoveBall()) << "the ball got through the row before its time ran out";
    EXPECT_EQ(hits->total, COUNT);
    EXPECT_EQ(shakenFrames, COUNT);
    EXPECT_LT(maxDrift, 0.15f) << "kept its line through the row";
    for (level::Skittle* s : eng::FindObjectsOfType<level::Skittle>()) EXPECT_TRUE(s->IsActivate());
    Steps(30);
    EXPECT_EQ(View()->GetLocalPosition(), glm::vec3(0.0f));
  }
};

TEST_F(BallThroughSkittles, NeitherStopNorDeflectTheBall) { ShootThroughRow(1, false); }

// Most real shots come after the skittles have stood long enough to fall asleep: the ball must
// meet a sleeping one in the same step, and the hit and its feedback must not be lost.
TEST_F(BallThroughSkittles, SleepingNeitherStopNorDeflectTheBall) { ShootThroughRow(180, true); }

}  // namespace
}  // namespace balltest
