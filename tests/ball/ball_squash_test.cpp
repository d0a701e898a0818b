// The ball squashes at each skittle it meets: its drawn sphere flattens along its way and comes
// back round within the squash's window, while the collider and the ball's own object keep
// their size.
#include "ball/ball_squash.h"

#include "ball_fixture.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"

namespace balltest {
namespace {

class BallSquashTest : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    Floor();
    squash = mover->GetComponent<ball::BallSquash>();
    level->levelTime = 3.0f;
    Steps(1);
  }
  // The drawn sphere's world size along a world direction (its radius there, in BALL_RADIUS).
  float DrawnExtent(glm::vec3 _worldDir) const {
    const eng::MeshRenderer* r = mover->gameObject->GetComponentInChildren<eng::MeshRenderer>();
    const glm::mat3 m(r->transform->LocalToWorldMatrix());
    // For a scaled sphere the extent along d is |M^T d|.
    return glm::length(glm::transpose(m) * _worldDir);
  }

  ball::BallSquash* squash = nullptr;
};

TEST_F(BallSquashTest, AHitFlattensTheDrawnBallAlongItsWayAndItComesBackRoundWithTheColliderUntouched) {
  ASSERT_TRUE(squash) << "the ball builder adds the squash";
  const eng::MeshRenderer* drawn = mover->gameObject->GetComponentInChildren<eng::MeshRenderer>();
  ASSERT_TRUE(drawn);
  EXPECT_NE(drawn->gameObject, mover->gameObject) << "the mesh is off the physics object";
  const auto* collider = mover->GetComponent<eng::SphereCollider>();
  const float radius = collider->radius;

  SkittleAt({0.0f, 0.0f, 2.0f});
  Steps(2);
  Launch({0.0f, 1.0f});
  float minAlong = 1.0f, maxAcross = 1.0f;
  int hitFrame = -1, roundFrame = -1;
  for (int i = 0; i < 90 && roundFrame < 0; ++i) {
    world.Step(DT);
    // The ball's own object and its collider never change size.
    ASSERT_NEAR(mover->transform->GetLossyScale().x, 1.0f, 1e-5f);
    ASSERT_NEAR(mover->transform->GetLossyScale().z, 1.0f, 1e-5f);
    ASSERT_FLOAT_EQ(collider->radius, radius);
    if (squash->Elapsed() >= 0.0f && hitFrame < 0) hitFrame = i;
    minAlong = std::min(minAlong, DrawnExtent({0, 0, 1}));
    maxAcross = std::max(maxAcross, DrawnExtent({1, 0, 0}));
    if (hitFrame >= 0 && squash->Elapsed() < 0.0f) roundFrame = i;
  }
  ASSERT_GE(hitFrame, 0) << "the skittle hit started no squash";
  ASSERT_GE(roundFrame, 0) << "the squash never ended";
  EXPECT_LT(minAlong, 0.85f) << "flatter along the way (+Z) at the peak";
  EXPECT_GT(maxAcross, 1.08f) << "wider across the way";
  EXPECT_LE((roundFrame - hitFrame) * DT, squash->duration + 2 * DT) << "back round within the window";
  // Round again, and still rolling with the ball.
  EXPECT_NEAR(DrawnExtent({0, 0, 1}), 1.0f, 1e-4f);
  EXPECT_NEAR(DrawnExtent({1, 0, 0}), 1.0f, 1e-4f);
  const glm::quat a = drawn->transform->GetRotation(), b = mover->transform->GetRotation();
  EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f);
}

TEST_F(BallSquashTest, TheSquashedBallStillRollsWithTheBall) {
  // Mid-squash the drawn sphere's pose is the ball's roll squashed along the way: a point of the
  // skin keeps its place on the ball, only pulled in along the way.
  Launch({1.0f, 1.0f});
  Steps(5);
  mover->onSkittleHit.Invoke(mover->transform->GetPosition());
  Steps(3);
  ASSERT_GE(squash->Elapsed(), 0.0f);
  const eng::MeshRenderer* drawn = mover->gameObject->GetComponentInChildren<eng::MeshRenderer>();
  const glm::vec3 way = glm::normalize(glm::vec3(1, 0, 1));
  const glm::vec2 s = squash->CurrentScale();
  const glm::mat3 m(drawn->transform->LocalToWorldMatrix());
  const glm::quat roll = mover->transform->GetRotation();
  for (glm::vec3 p : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.3f, -0.5f, 0.8f)}) {
    const glm::vec3 rolled = roll * p;
    const float along = glm::dot(rolled, way);
    const glm::vec3 expected = (rolled - along * way) * s.y + along * way * s.x;
    const glm::vec3 got = m * p;
    EXPECT_NEAR(glm::distance(got, expected), 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace balltest
