#include <algorithm>
#include <cmath>
#include <set>

#include "engine/time/time.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class ContactTest : public PhysicsTest {};

// A ball fired along +z at a wall; the wall turned by `yaw` about +Y.
TEST_F(ContactTest, BallOnAWallReportsTheWallsNormal) {
  for (float yaw : {0.0f, 45.0f}) {
    SCOPED_TRACE(yaw);
    eng::GameObject* wall = Box("Wall", {0, 0, 3}, {6, 2, 0.5f}, yaw);
    wall->AddComponent<Recorder>();
    eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 5});
    Steps(60);
    Recorder* r = Reports(ball);
    ASSERT_EQ(r->collisions.size(), 1u);
    const eng::Collision& c = r->details[0];
    EXPECT_EQ(c.gameObject, wall);
    EXPECT_EQ(c.collider, wall->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.ContactCount(), 1u);
    glm::vec3 faceNormal = eng::EulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(c.GetContact(0).normal, faceNormal), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(c.relativeVelocity, glm::vec3(0, 0, 5)), 0.0f, 0.05f);
    EXPECT_EQ(c.GetContact(0).thisCollider, ball->GetComponent<eng::SphereCollider>());
    // Mirrored about that normal, the ball leaves head-on straight back, at 45 degrees sideways.
    glm::vec3 v(0, 0, 5), n = c.GetContact(0).normal;
    glm::vec3 out = v - 2.0f * glm::dot(v, n) * n;
    glm::vec3 expected = yaw == 0.0f ? glm::vec3(0, 0, -5) : glm::vec3(-5, 0, 0);
    EXPECT_NEAR(glm::distance(out, expected), 0.0f, 0.01f);
    // The wall hears of it once too, with the normal the other way round.
    Recorder* w = Reports(wall);
    ASSERT_EQ(w->collisions.size(), 1u);
    EXPECT_EQ(w->details[0].rigidbody, Body(ball));
    EXPECT_NEAR(glm::distance(w->details[0].GetContact(0).normal, -faceNormal), 0.0f, 1e-3f);
    eng::Destroy(wall);
    eng::Destroy(ball);
    Steps(1);
  }
}

// Spheres and lying capsules meet a box's top as its plane, but only within its outline: one
// rolled past the edge falls. Joining the simulation before or after the box, they are either
// side of its pairs.
TEST_F(ContactTest, ShapesRestOnABoxTopAndFallPastItsEdge) {
  struct Case {
    const char* name;
    bool capsule;
    bool boxFirst;
    float x, speed;  // where it starts over the box (half width 2) and how fast it goes along x
    float restHeight;  // its centre's height at rest; NaN: it falls off
  };
  const float FALLS = std::nanf("");
  const Case cases[] = {
      {"sphere in the middle", false, false, 0.0f, 0.0f, 0.25f},
      {"sphere after the box", false, true, 0.0f, 0.0f, 0.25f},
      {"lying capsule", true, false, 0.0f, 0.0f, 0.2f},
      {"lying capsule after the box", true, true, 0.0f, 0.0f, 0.2f},
      {"sphere past the edge", false, false, 1.5f, 2.0f, FALLS},
      {"capsule past the edge", true, false, 1.0f, 2.0f, FALLS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* go = nullptr;
    auto make = [&] {
      eng::BuildScope scope;
      go = eng::GameObject::Create("Body");
      go->transform.SetPosition({c.x, 0.4f, 0});
      if (c.capsule) {
        go->transform.SetEulerAngles({90, 0, 0});  // lying along z, so it rolls along x
        auto* capsule = go->AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.2f;
        capsule->height = 1.2f;
      } else {
        go->AddComponent<eng::SphereCollider>()->radius = 0.25f;
      }
      go->AddComponent<eng::Rigidbody>()->SetVelocity({c.speed, 0, 0});
      go->AddComponent<Recorder>();
    };
    eng::GameObject* top = nullptr;
    if (c.boxFirst) {
      top = Box("Top", {0, -0.5f, 0}, {4, 1, 4});
      Steps(1);
      make();
    } else {
      make();
      top = Box("Top", {0, -0.5f, 0}, {4, 1, 4});
    }
    Steps(120);
    const float y = go->transform.GetPosition().y;
    if (std::isnan(c.restHeight)) {
      EXPECT_LT(y, -1.0f) << "held up past the edge";
    } else {
      EXPECT_NEAR(y, c.restHeight, 0.02f);
      EXPECT_NEAR(std::abs(go->transform.Up().y), c.capsule ? 0.0f : 1.0f, 0.02f) << "stays as it lay";
      ASSERT_FALSE(Reports(go)->details.empty());
      EXPECT_NEAR(glm::distance(Reports(go)->details[0].GetContact(0).normal, glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
    }
    eng::Destroy(top);
    eng::Destroy(go);
    Steps(1);
  }
}

TEST_F(ContactTest, ResumedContactReportsAgainButRestingDoesNot) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  eng::GameObject* ball = Ball("Ball", {0, 0.3f, 0}, 0.25f, {0, 0, 0}, true);
  Steps(60);
  EXPECT_EQ(Reports(ball)->collisions.size(), 1u);  // landed and rests: one report
  Body(ball)->SetVelocity({0, 4, 0});
  Steps(90);
  EXPECT_EQ(Reports(ball)->collisions.size(), 2u);  // jumped and landed again
}

TEST_F(ContactTest, TriggersReportEnteringOnceToBothSidesAndDoNotPush) {
  eng::GameObject* key = Box("Key", {0, 0, 2}, {1, 1, 1});
  key->GetComponent<eng::BoxCollider>()->isTrigger = true;
  key->AddComponent<Recorder>();
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 3});
  eng::GameObject* crate = Box("Crate", {5, 0, 2}, {1, 1, 1});  // static, overlapping nothing that moves
  crate->AddComponent<Recorder>();
  Steps(60);
  EXPECT_EQ(Reports(ball)->triggers, std::vector<std::string>{"Key"});
  EXPECT_EQ(Reports(key)->triggers, std::vector<std::string>{"Ball"});
  EXPECT_TRUE(Reports(ball)->collisions.empty());
  EXPECT_NEAR(Body(ball)->GetVelocity().z, 3.0f, 1e-4f);
  EXPECT_GT(ball->transform.GetPosition().z, 2.5f);
  // A static trigger overlapping a static collider: nothing moves, so nothing is reported.
  eng::GameObject* zone = Box("Zone", {5, 0, 2}, {2, 2, 2});
  zone->GetComponent<eng::BoxCollider>()->isTrigger = true;
  zone->AddComponent<Recorder>();
  Steps(5);
  EXPECT_TRUE(Reports(zone)->triggers.empty());
  EXPECT_TRUE(Reports(crate)->triggers.empty());
}

TEST_F(ContactTest, ATriggerDisabledInItsHandlerIsTakenOnlyOnce) {
  eng::GameObject* key = Box("Key", {0, 0, 2}, {1, 1, 1});
  auto* box = key->GetComponent<eng::BoxCollider>();
  box->isTrigger = true;
  int taken = 0;
  key->AddComponent<Recorder>()->onTrigger = [&](eng::Collider*) {
    ++taken;
    box->SetEnabled(false);
  };
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 3});
  Steps(60);
  Body(ball)->SetVelocity({0, 0, -3});  // and back through it
  Steps(60);
  EXPECT_EQ(taken, 1);
  // The ball hears of it at most once (not at all if the key's handler ran first).
  EXPECT_LE(Reports(ball)->triggers.size(), 1u);
}

// A ball touching two blocks in the same step, and a handler that destroys something: no report
// reaches or names an object once it has been destroyed, whichever side is told first.
TEST_F(ContactTest, AHandlerMayDestroyEitherSide) {
  enum class Victim { OTHER, SELF };
  for (Victim victim : {Victim::OTHER, Victim::SELF}) {
    SCOPED_TRACE(victim == Victim::OTHER ? "other" : "self");
    std::set<eng::GameObject*> destroyed;
    int late = 0;
    size_t ballReports = 0;
    auto watch = [&](eng::GameObject* _receiver) {
      return [&, _receiver](const eng::Collision& _c) {
        if (destroyed.count(_receiver) || destroyed.count(_c.gameObject)) ++late;
      };
    };
    eng::GameObject* left = Box("Left", {-0.7f, 0, 0}, {1, 1, 1});
    eng::GameObject* right = Box("Right", {0.7f, 0, 0}, {1, 1, 1});
    left->AddComponent<Recorder>()->onCollision = watch(left);
    right->AddComponent<Recorder>()->onCollision = watch(right);
    eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});  // touches both blocks at once
    Reports(ball)->onCollision = [&](const eng::Collision& _c) {
      watch(ball)(_c);
      ++ballReports;
      eng::GameObject* dead = victim == Victim::OTHER ? _c.gameObject : ball;
      eng::Destroy(dead);
      destroyed.insert(dead);
    };
    Steps(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ballReports, victim == Victim::OTHER ? 2u : 1u);
    Steps(2);  // the freed objects have left the simulation without harm
    for (eng::GameObject* go : world.GetActiveScene()->RootObjects()) eng::Destroy(go);
    Steps(1);
    EXPECT_EQ(physics->SimulatedObjectCount(), 0u);
  }
}

// A fast ball meeting a body that may be asleep, and handlers that disable a collider (as a
// knocked skittle drops its idle one): both sides hear of the contact once, in the step that
// first pushes the body, whichever is told first.
TEST_F(ContactTest, BothSidesHearOfAContactInTheStepItStartsAsleepOrDisabledInAHandler) {
  enum Disables { NOBODY, TARGET, BALL, BOTH };
  struct Case {
    const char* what;
    bool asleep;
    Disables disables;
    bool continuous = true;
  };
  for (Case c : {Case{"awake", false, NOBODY}, Case{"asleep", true, NOBODY}, Case{"target disables its own", true, TARGET},
                 Case{"ball disables its own", true, BALL}, Case{"both disable their own", true, BOTH},
                 Case{"awake, target disables its own", false, TARGET},
                 Case{"a discrete ball, asleep, target disables its own", true, TARGET, false},
                 Case{"a discrete ball, asleep, ball disables its own", true, BALL, false}}) {
    SCOPED_TRACE(c.what);
    eng::GameObject* target = Ball("Target", {0.2f, 0, 3}, 0.5f, {0, 0, 0});
    Steps(1);
    if (c.asleep) {
      Body(target)->Sleep();
      Steps(1);
      ASSERT_TRUE(Body(target)->IsSleeping());
    }
    // A discrete ball slow enough not to pass through within a step.
    eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, c.continuous ? 16.0f : 6.0f});
    if (c.continuous) Body(ball)->collisionDetection = eng::CollisionDetection::CONTINUOUS;
    std::vector<long long> ballFrames, targetFrames;
    auto hook = [](eng::GameObject* _self, bool _disable, std::vector<long long>& _frames) {
      return [=, &_frames](const eng::Collision&) {
        _frames.push_back(eng::Time::frameCount);
        if (_disable) _self->GetComponent<eng::SphereCollider>()->SetEnabled(false);
      };
    };
    Reports(ball)->onCollision = hook(ball, c.disables == BALL || c.disables == BOTH, ballFrames);
    Reports(target)->onCollision = hook(target, c.disables == TARGET || c.disables == BOTH, targetFrames);
    long long pushed = -1;
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      if (pushed < 0 && Body(target)->GetVelocity() != glm::vec3(0.0f)) pushed = eng::Time::frameCount;
    }
    ASSERT_GE(pushed, 0) << "the ball met the target";
    EXPECT_EQ(ballFrames, std::vector<long long>{pushed});
    EXPECT_EQ(targetFrames, std::vector<long long>{pushed});
    eng::Destroy(ball);
    eng::Destroy(target);
    Steps(1);
  }
}

// Colliders on a body's children form one body; both the child and the body's object hear of it.
TEST_F(ContactTest, CompoundChildrenReportThroughTheirBody) {
  eng::GameObject* skittle = nullptr;
  eng::GameObject* head = nullptr;
  {
    eng::BuildScope scope;
    skittle = eng::GameObject::Create("Skittle");
    skittle->transform.SetPosition({0, 0, 3});
    auto* rb = skittle->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    skittle->AddComponent<eng::CapsuleCollider>()->height = 1.0f;
    skittle->AddComponent<Recorder>();
    head = eng::GameObject::Create("Head", &skittle->transform);
    head->transform.SetLocalPosition({2, 0, 0});
    head->AddComponent<eng::SphereCollider>()->radius = 0.3f;
    head->AddComponent<Recorder>();
  }
  eng::GameObject* ball = Ball("Ball", {2, 0, 0}, 0.2f, {0, 0, 4});  // towards the head
  Steps(60);
  ASSERT_EQ(Reports(ball)->collisions.size(), 1u);
  const eng::Collision& c = Reports(ball)->details[0];
  EXPECT_EQ(c.gameObject, head);
  EXPECT_EQ(c.collider, head->GetComponent<eng::SphereCollider>());
  EXPECT_EQ(c.rigidbody, Body(skittle));
  EXPECT_EQ(Reports(head)->collisions, std::vector<std::string>{"Ball"});
  EXPECT_EQ(Reports(skittle)->collisions, std::vector<std::string>{"Ball"});
  EXPECT_EQ(head->GetComponent<eng::SphereCollider>()->GetAttachedRigidbody(), Body(skittle));
  // Pushed at the head, the whole skittle moves (and turns) as one.
  EXPECT_GT(skittle->transform.GetPosition().z, 3.0f);
  EXPECT_NEAR(glm::distance(head->transform.GetPosition(), skittle->transform.TransformPoint({2, 0, 0})), 0.0f, 1e-4f);
}

// A trigger below a body rides with it and senses what the body passes, static things included.
TEST_F(ContactTest, ATriggerOnABodysChildSensesWhatItPasses) {
  eng::GameObject* post = Box("Post", {1.0f, 0, 3}, {0.4f, 1, 0.4f});
  post->AddComponent<Recorder>();
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 4});
  eng::GameObject* sensor = eng::GameObject::Create("Sensor", &ball->transform);
  auto* zone = sensor->AddComponent<eng::SphereCollider>();
  zone->radius = 1.2f;
  zone->isTrigger = true;
  sensor->AddComponent<Recorder>();
  Steps(60);
  EXPECT_EQ(zone->GetAttachedRigidbody(), Body(ball));
  EXPECT_EQ(Reports(sensor)->triggers, std::vector<std::string>{"Post"});
  EXPECT_EQ(Reports(ball)->triggers, std::vector<std::string>{"Post"});
  EXPECT_EQ(Reports(post)->triggers, std::vector<std::string>{"Sensor"});
  EXPECT_TRUE(Reports(ball)->collisions.empty());  // the ball itself passes the post by
  EXPECT_NEAR(Body(ball)->GetVelocity().z, 4.0f, 1e-4f);
}

TEST_F(ContactTest, MaterialsDecideTheBounce) {
  struct Case {
    float ballBounce, floorBounce;
    eng::CombineMode combine;
    bool bounces;
  };
  const Case cases[] = {
      {0.0f, 0.0f, eng::CombineMode::AVERAGE, false},
      {1.0f, 1.0f, eng::CombineMode::AVERAGE, true},
      {1.0f, 0.0f, eng::CombineMode::MINIMUM, false},
      {1.0f, 0.0f, eng::CombineMode::MAXIMUM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.combine));
    eng::GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->GetComponent<eng::BoxCollider>()->material.bounciness = c.floorBounce;
    eng::GameObject* ball = Ball("Ball", {0, 3, 0}, 0.25f, {0, 0, 0}, true);
    auto& m = ball->GetComponent<eng::SphereCollider>()->material;
    m.bounciness = c.ballBounce;
    m.bounceCombine = c.combine;
    float highestAfterLanding = 0.0f;
    for (int i = 0; i < 120; ++i) {
      Steps(1);
      if (!Reports(ball)->collisions.empty())
        highestAfterLanding = std::max(highestAfterLanding, ball->transform.GetPosition().y);
    }
    if (c.bounces)
      EXPECT_GT(highestAfterLanding, 2.0f);
    else
      EXPECT_LT(highestAfterLanding, 0.3f);
    eng::Destroy(floor);
    eng::Destroy(ball);
    Steps(1);
  }
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
  int a = eng::Layers::Add("Ghost");
  eng::GameObject* wall = Box("Wall", {0, 0, 2}, {4, 4, 0.5f}, 0.0f, a);
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 5});
  eng::Layers::IgnoreCollision(0, a);
  Steps(60);
  EXPECT_TRUE(Reports(ball)->collisions.empty());
  EXPECT_GT(ball->transform.GetPosition().z, 4.0f);
  // Rays still see the wall: the matrix is about contacts, the mask about rays.
  eng::RaycastHit hit;
  EXPECT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, eng::Physics::ALL_LAYERS, hit));
  EXPECT_EQ(hit.transform->gameObject, wall);
}

}  // namespace
}  // namespace physics_test
