/*
 * Puts spheres and boxes through fixed steps and compares positions, velocities and reported
 * collisions with values from closed formulas. The fixture tests share a pattern: create objects,
 * set fields or call methods on the body, advance with Steps, then read the transform and the body
 * back. Tolerances are loose where the stepping only approximates a formula; exact comparisons
 * mark things that must not change at all. Two later tests do without the fixture: one builds the
 * same world twice and compares the outcomes, the other gives its world no physics system.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  eng::GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, {0, 0, 0}, true);
  Steps(30);  // half a second of free fall: 5 - 9.81 * 0.25 / 2
  // The formula gives 3.77; integrating in discrete steps lands close to it, not on it, hence the
  // wide tolerance.
  EXPECT_NEAR(ball->transform.GetPosition().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(Body(ball)->GetVelocity().y, -9.81f * 0.5f, 0.1f);
  Steps(180);
  // The floor is 1 high and centred at -0.5, so its top is at 0 and a ball of radius 0.5 rests
  // with its centre at 0.5.
  EXPECT_NEAR(ball->transform.GetPosition().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(Body(ball)->GetVelocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, SwitchesBetweenKinematicAndDynamicWhileMoving) {
  eng::GameObject* box = Ball("Box", {0, 10, 0}, 0.5f, {2, 0, 0}, true);
  eng::Rigidbody* rb = Body(box);
  Steps(20);
  // A third of a second of falling gives about -3.3, which proves the body is really moving when
  // the switch comes.
  ASSERT_LT(rb->GetVelocity().y, -2.0f);
  // Held by code: it stops where it is and gravity no longer pulls it.
  rb->isKinematic = true;
  // One step lets the switch take effect before the held position is read; the later comparison
  // with it is exact.
  Steps(1);
  glm::vec3 held = box->transform.GetPosition();
  Steps(20);
  EXPECT_EQ(box->transform.GetPosition(), held);
  EXPECT_EQ(rb->GetVelocity(), glm::vec3(0.0f));
  // Swept by code at 3 units/s, then let go: it keeps that motion and falls again.
  for (int i = 1; i <= 30; ++i) {
    // Targets are measured from the held position, not added to the last one, so thirty steps of 3
    // * DT end 1.5 further along z.
    rb->MovePosition(held + glm::vec3(0, 0, 3.0f * DT * static_cast<float>(i)));
    Steps(1);
  }
  EXPECT_NEAR(box->transform.GetPosition().z, held.z + 1.5f, 1e-4f);
  // No call sets this velocity: it has to follow from the moves, 3 * DT of distance in each DT.
  EXPECT_NEAR(rb->GetVelocity().z, 3.0f, 1e-3f);
  rb->isKinematic = false;
  Steps(30);
  // Another half second at 3 units/s adds 1.5 to the 1.5 already swept. The vertical speed below
  // starts again from zero, not from the speed of the first fall.
  EXPECT_NEAR(box->transform.GetPosition().z, held.z + 3.0f, 0.01f);
  EXPECT_NEAR(rb->GetVelocity().y, -9.81f * 0.5f, 0.1f);
  // And once more at once, with a velocity set in the same frame as the switch.
  rb->isKinematic = true;
  Steps(1);
  rb->isKinematic = false;
  // No step has run since the switch back to dynamic, so the new velocity must survive that
  // switch. One step of gravity then leaves about 4.84.
  rb->SetVelocity({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(rb->GetVelocity().y, 5.0f - 9.81f * DT, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicSweepPushesDynamicBodies) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  eng::GameObject* pusher = Ball("Pusher", {-2, 0.5f, 0}, 0.5f, {0, 0, 0});
  Body(pusher)->isKinematic = true;
  eng::GameObject* crate = Ball("Crate", {0, 0.5f, 0}, 0.5f, {0, 0, 0}, true);
  for (int i = 1; i <= 60; ++i) {
    // The pusher goes from x = -2 to x = 2 in sixty steps and touches the crate when its centre
    // reaches -1, the sum of the radii away.
    Body(pusher)->MovePosition({-2.0f + 4.0f * DT * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  EXPECT_GT(crate->transform.GetPosition().x, 1.5f);
  // Contact that goes on over many steps still counts as one collision. Counting by name leaves
  // out whatever the floor adds to the list.
  EXPECT_EQ(std::count(Reports(crate)->collisions.begin(), Reports(crate)->collisions.end(), "Pusher"), 1);
}

// A 0.2-unit ball at 60 units/s moves a unit per step against a wall 0.1 thick; one long frame
// runs fifteen steps in a row.
TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBallTunnelling) {
  struct Case {
    eng::CollisionDetection mode;
    bool passes;
  };
  for (Case c : {Case{eng::CollisionDetection::DISCRETE, true}, Case{eng::CollisionDetection::CONTINUOUS, false}}) {
    SCOPED_TRACE(c.passes ? "discrete" : "continuous");
    eng::GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.1f});
    // Without sweeping, the ball is tested at z = 4.5 and then 5.5. With radius 0.1 it overlaps
    // the wall, which spans 4.95 to 5.05, at neither place.
    eng::GameObject* ball = Ball("Ball", {0, 0, 0.5f}, 0.1f, {0, 0, 60});
    Body(ball)->collisionDetection = c.mode;
    world.Step(0.25f);
    float z = ball->transform.GetPosition().z;
    if (c.passes) {
      EXPECT_GT(z, 5.05f);  // the setup really is fast enough to go through without sweeping
    } else {
      // The near face at 4.95 less the radius gives 4.85 for the centre; 0.01 is slack for the
      // contact.
      EXPECT_LT(z, 5.0f - 0.05f - 0.1f + 0.01f);
      EXPECT_EQ(Reports(ball)->collisions, std::vector<std::string>{"Wall"});
    }
    eng::Destroy(wall);
    eng::Destroy(ball);
    // The step lets the simulation drop both objects before the next case puts new ones in the
    // same places.
    Steps(1);
  }
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
  Box("Wall", {0, 0, 2}, {4, 4, 0.5f}, 30.0f);
  eng::GameObject* ball = Ball("Ball", {0, 1, 0}, 0.25f, {0, 0, 5}, true);
  eng::Rigidbody* rb = Body(ball);
  rb->constraints = eng::Freeze::POSITION_Y | eng::Freeze::ROTATION;
  // The frozen y part is dropped by the call itself, as the check before the first step shows.
  rb->SetVelocity({0, 3, 5});
  EXPECT_EQ(rb->GetVelocity().y, 0.0f);
  Steps(90);
  // Gravity is on and the ball meets a wall on its way, so an exact match shows that neither moves
  // it along the frozen axis.
  EXPECT_EQ(ball->transform.GetPosition().y, 1.0f);
  EXPECT_EQ(rb->GetAngularVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(Reports(ball)->collisions.size(), 1u);
}

TEST_F(RigidbodyTest, ForceModes) {
  struct Case {
    eng::ForceMode mode;
    glm::vec3 amount;
    float expectedVx;  // after one step, mass 2, no gravity
  };
  // The first two modes act over the step, so DT counts: 120 / 2 * DT and 60 * DT both give 1 at
  // sixty steps a second. An impulse is divided by the mass only, 4 / 2 = 2, and a velocity change
  // by nothing.
  const Case cases[] = {
      {eng::ForceMode::FORCE, {120, 0, 0}, 120.0f / 2.0f * DT},
      {eng::ForceMode::ACCELERATION, {60, 0, 0}, 60.0f * DT},
      {eng::ForceMode::IMPULSE, {4, 0, 0}, 2.0f},
      {eng::ForceMode::VELOCITY_CHANGE, {3, 0, 0}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, {0, 0, 0});
    Body(ball)->mass = 2.0f;
    Body(ball)->angularDrag = 0.0f;
    Body(ball)->AddForce(c.amount, c.mode);
    Steps(1);
    EXPECT_NEAR(Body(ball)->GetVelocity().x, c.expectedVx, 1e-4f);
    eng::Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, DragSlowsAsOneOverOnePlusDragDt) {
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, {10, 0, 0});
  Body(ball)->drag = 2.0f;
  Steps(60);
  // Each step multiplies the speed by 1 / (1 + 2/60), which leaves about 1.40 after sixty.
  // Continuous decay would give 1.35, so the tolerance of 0.01 tells the two apart.
  EXPECT_NEAR(Body(ball)->GetVelocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * DT), 60.0f), 0.01f);
}

TEST_F(RigidbodyTest, SleepsAndWakes) {
  eng::GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, {0, 0, 0}, true);
  Body(ball)->Sleep();
  Steps(10);
  EXPECT_TRUE(Body(ball)->IsSleeping());
  EXPECT_EQ(ball->transform.GetPosition().y, 5.0f);
  Body(ball)->WakeUp();
  Steps(10);
  EXPECT_FALSE(Body(ball)->IsSleeping());
  EXPECT_LT(ball->transform.GetPosition().y, 5.0f);
}

TEST_F(RigidbodyTest, SetMovingAfterASleepRequestItMoves) {
  eng::GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, {0, 0, 0}, true);
  Body(ball)->Sleep();
  // The later call wins: a velocity set after Sleep, with no step between, wakes the body. Ten
  // steps at 2 units/s cover about 0.33.
  Body(ball)->SetVelocity({2, 0, 0});
  Steps(10);
  EXPECT_FALSE(Body(ball)->IsSleeping());
  EXPECT_GT(ball->transform.GetPosition().x, 0.2f);
}

TEST_F(RigidbodyTest, LeavesTheSimulationWhenDeactivatedOrDestroyed) {
  eng::GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, {0, 0, 0}, true);
  Steps(1);
  EXPECT_EQ(physics->SimulatedObjectCount(), 1u);
  ball->SetActive(false);
  float y = ball->transform.GetPosition().y;
  Steps(10);
  // Deactivating takes the object out of the simulation; it is not merely held still.
  EXPECT_EQ(physics->SimulatedObjectCount(), 0u);
  EXPECT_EQ(ball->transform.GetPosition().y, y);
  ball->SetActive(true);
  Steps(10);
  EXPECT_LT(ball->transform.GetPosition().y, y);
  // Without its body the collider stays behind as a static one.
  Body(ball)->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(ball->GetComponent<eng::SphereCollider>()->GetAttachedRigidbody(), nullptr);
  y = ball->transform.GetPosition().y;
  Steps(10);
  EXPECT_EQ(ball->transform.GetPosition().y, y);
  // The count includes static colliders, so the ball still makes one until it is destroyed.
  EXPECT_EQ(physics->SimulatedObjectCount(), 1u);
  eng::Destroy(ball);
  Steps(1);
  EXPECT_EQ(physics->SimulatedObjectCount(), 0u);
}

TEST_F(RigidbodyTest, BadValuesFromOutsideAreRefusedNotSimulated) {
  eng::LogCapture log;
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, {1, 0, 0});
  Body(ball)->SetVelocity({NAN, 0, 0});
  Body(ball)->AddForce({INFINITY, 0, 0});
  Body(ball)->mass = 0.0f;
  Steps(1);
  EXPECT_TRUE(log.Contains("PHYSICS"));
  ball->transform.SetPosition({NAN, 0, 0});
  Steps(1);
  glm::vec3 p = ball->transform.GetPosition();
  EXPECT_TRUE(std::isfinite(p.x));
  // The NaN velocity and the infinite force left no trace, and neither did the zero mass: the body
  // still has the speed it was created with.
  EXPECT_NEAR(Body(ball)->GetVelocity().x, 1.0f, 1e-4f);
}

// Everything a ball game does to its bodies, twice from scratch: the same numbers, bit for bit.
std::vector<glm::vec3> RunArena() {
  eng::World world;
  world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  std::vector<eng::GameObject*> moving;
  {
    eng::BuildScope scope;
    auto box = [](glm::vec3 _p, glm::vec3 _s, float _yaw) {
      eng::GameObject* go = eng::GameObject::Create("Wall");
      go->transform.SetPosition(_p);
      go->transform.SetEulerAngles({0, _yaw, 0});
      go->AddComponent<eng::BoxCollider>()->size = _s;
      return go;
    };
    box({0, -0.5f, 0}, {20, 1, 20}, 0);
    box({0, 1, 6}, {12, 2, 0.5f}, 0);
    box({6, 1, 0}, {0.5f, 2, 12}, 0);
    box({-4, 1, 2}, {3, 2, 0.5f}, 35);
    for (int i = 0; i < 8; ++i) {
      eng::GameObject* go = eng::GameObject::Create("Skittle");
      // Two rows of four: i = 5 stands at x = -1.2, z = 3. The y of 0.6 is half the height set
      // below, so the skittles start upright on the floor.
      go->transform.SetPosition({-2.0f + 0.8f * static_cast<float>(i % 4), 0.6f, 2.0f + static_cast<float>(i / 4)});
      auto* c = go->AddComponent<eng::CapsuleCollider>();
      c->radius = 0.2f;
      c->height = 1.2f;
      go->AddComponent<eng::Rigidbody>();
      moving.push_back(go);
    }
    eng::GameObject* ball = eng::GameObject::Create("Ball");
    ball->transform.SetPosition({0, 0.25f, -3});
    ball->AddComponent<eng::SphereCollider>()->radius = 0.25f;
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->collisionDetection = eng::CollisionDetection::CONTINUOUS;
    rb->SetVelocity({2, 0, 14});
    moving.push_back(ball);
  }
  for (int i = 0; i < 180; ++i) world.Step(DT);
  std::vector<glm::vec3> out;
  // Results follow creation order, position then angles for each body, so entry 0 is the position
  // of the first skittle.
  for (eng::GameObject* go : moving) {
    out.push_back(go->transform.GetPosition());
    out.push_back(glm::eulerAngles(go->transform.GetRotation()));
  }
  return out;
}

TEST(PhysicsDeterminism, IdenticalRunsGiveIdenticalPoses) {
  std::vector<glm::vec3> first = RunArena();
  std::vector<glm::vec3> second = RunArena();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // And something did happen: the ball knocked skittles about.
  EXPECT_NE(first[0], glm::vec3(-2.0f, 0.6f, 2.0f));
}

TEST(RigidbodyWithoutPhysics, KeepsItsValuesAndMovesByCode) {
  eng::World world;
  eng::GameObject* go = eng::GameObject::Create("Ball");
  auto* rb = go->AddComponent<eng::Rigidbody>();
  rb->SetVelocity({1, 2, 3});
  rb->AddForce({1, 0, 0}, eng::ForceMode::VELOCITY_CHANGE);
  // With no physics system to apply it later, the velocity change must be added at once, before
  // any step.
  EXPECT_EQ(rb->GetVelocity(), glm::vec3(2, 2, 3));
  rb->MovePosition({4, 5, 6});
  EXPECT_EQ(go->transform.GetPosition(), glm::vec3(4, 5, 6));
  world.Step(DT);
  EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace
}  // namespace physics_test
