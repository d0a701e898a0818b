/*
 * Casts rays and spheres into small scenes and checks which collider is reported, how far away and
 * with which normal. The main fixture puts walls at fixed places on the z axis, so an expected
 * distance follows from a wall's centre less half its depth; other tests add a room or single
 * shapes of their own. The casts are static calls that take no world, so a World holding a
 * PhysicsWorld has to be alive first, and the one test without a PhysicsWorld expects no hit.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Physics::ALL_LAYERS;

// Two walls ahead along +z (near on "Wall", far on Default), one behind, and a block aside on a layer of its own.
class RaycastTest : public PhysicsTest {
 protected:
  // Members are initialised in declaration order, after the base class has built the world. The
  // layer index must stay above the boxes that take it, or Box would be handed an uninitialised
  // int.
  int wallLayer = eng::Layers::Add("Wall");
  eng::GameObject* nearWall = Box("Near", {0, 0, 5}, {4, 4, 1}, 0.0f, wallLayer);  // faces z = 4.5 and 5.5
  eng::GameObject* farWall = Box("Far", {0, 0, 8}, {4, 4, 1});                     // near face z = 7.5
  eng::GameObject* backWall = Box("Back", {0, 0, -3}, {4, 4, 1}, 0.0f, wallLayer); // near face z = -2.5
  int asideLayer = eng::Layers::Add("Aside");
  // Centred at x = 10 and 1 wide, so a ray from the origin along +x meets it at 9.5, well clear of
  // the walls on the z axis.
  eng::GameObject* aside = Box("Aside", {10, 0, 0}, {1, 1, 1}, 0.0f, asideLayer);
};

struct RayCase {
  const char* what;
  glm::vec3 origin, direction;
  float maxDistance;
  bool useWallMask;  // true: every layer but "Wall"; false: `mask`
  uint32_t mask;
  const char* expected;  // nullptr: no hit
  float distance;
  glm::vec3 normal;
};

TEST_F(RaycastTest, FindsTheClosestHitOnTheMaskedLayers) {
  const float inf = eng::Physics::INFINITE_DISTANCE;
  // The row with direction {0, 0, 3} still expects 4.5: distances are in world units, not in
  // multiples of the direction's length.
  const RayCase cases[] = {
      {"closest of two", {0, 0, 0}, {0, 0, 1}, 100, false, ALL_LAYERS, "Near", 4.5f, {0, 0, -1}},
      {"unlimited distance", {0, 0, 0}, {0, 0, 3}, inf, false, ALL_LAYERS, "Near", 4.5f, {0, 0, -1}},
      {"too short to reach", {0, 0, 0}, {0, 0, 1}, 4.0f, false, ALL_LAYERS, nullptr, 0, {}},
      {"excluded layer is passed through", {0, 0, 0}, {0, 0, 1}, 100, true, 0, "Far", 7.5f, {0, 0, -1}},
      {"empty mask hits nothing", {0, 0, 0}, {0, 0, 1}, 100, false, 0, nullptr, 0, {}},
      {"nothing that way", {0, 0, 0}, {1, 0, 0}, 5, false, ALL_LAYERS, nullptr, 0, {}},
      {"a mask without its layer skips it", {0, 0, 0}, {1, 0, 0}, 100, false, ALL_LAYERS & ~(1u << asideLayer), nullptr, 0, {}},
      {"all layers include it", {0, 0, 0}, {1, 0, 0}, 100, false, ALL_LAYERS, "Aside", 9.5f, {-1, 0, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, false, ALL_LAYERS, nullptr, 0, {}},
      {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, false, ALL_LAYERS, nullptr, 0, {}},
      {"not-a-number direction", {0, 0, 0}, {NAN, 0, 1}, 100, false, ALL_LAYERS, nullptr, 0, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // With Wall on layer 8 this clears bit 8 and keeps the others, so the near wall drops out and
    // the far one answers at 7.5.
    uint32_t mask = c.useWallMask ? ~(1u << wallLayer) : c.mask;
    // Fresh for each row, so the null collider and zero distance checked after a miss cannot be
    // left over from an earlier row.
    eng::RaycastHit hit;
    bool any = eng::Physics::Raycast(c.origin, c.direction, c.maxDistance, mask, hit);
    // Stops the test on a mismatch, because the checks after a hit dereference the transform and
    // collider.
    ASSERT_EQ(any, c.expected != nullptr);
    if (!c.expected) {
      EXPECT_EQ(hit.collider, nullptr);
      EXPECT_EQ(hit.distance, 0.0f);
      // Skipping the rest also keeps the rows with a zero or NaN direction away from
      // glm::normalize.
      continue;
    }
    EXPECT_EQ(hit.transform->gameObject->name, c.expected);
    EXPECT_EQ(hit.collider->gameObject->name, c.expected);
    // Box adds no Rigidbody, so a hit on a static wall must leave this null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f);
  }
}

TEST_F(RaycastTest, StartingInsideOrOnACollider) {
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    const char* expected;
    float distance;
  };
  // The near wall fills z 4.5 to 5.5. From z = 5 inside it, the next face is the far wall's at
  // 7.5, hence 2.5; from its surface at 4.5 heading back, the face at -2.5 is 7 away. The last row
  // starts 0.00001 in front, which the 1e-3 tolerance accepts as distance 0.
  const Case cases[] = {
      {"inside: the collider it starts in is not hit", {0, 0, 5}, {0, 0, 1}, "Far", 2.5f},
      {"on the surface heading away", {0, 0, 4.5f}, {0, 0, -1}, "Back", 7.0f},
      {"on the surface sliding along it", {0, 0, 4.5f}, {1, 0, 0}, nullptr, 0},
      {"on the surface heading into it", {0, 0, 4.5f}, {0, 0, 1}, "Near", 0.0f},
      {"a hair in front of the surface heading into it", {0, 0, 4.49999f}, {0, 0, 1}, "Near", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::RaycastHit hit;
    bool any = eng::Physics::Raycast(c.origin, c.direction, 100, ALL_LAYERS, hit);
    ASSERT_EQ(any, c.expected != nullptr);
    if (!c.expected) continue;
    EXPECT_EQ(hit.collider->gameObject->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
}

// The aim line's walk: each reflected ray starts exactly where the last one hit.
TEST_F(RaycastTest, AReflectedRayLeavesTheWallItHit) {
  for (float yaw : {0.0f, 45.0f, -30.0f}) {
    SCOPED_TRACE(yaw);
    // The wall turns about its centre, so the axis ray still meets its near side, at z = 5 - 0.5 /
    // cos(yaw): 4.5 for 0 degrees, about 4.29 for 45.
    nearWall->transform.SetEulerAngles({0, yaw, 0});
    glm::vec3 origin(0, 0, 0), dir(0, 0, 1);
    eng::RaycastHit first;
    ASSERT_TRUE(eng::Physics::Raycast(origin, dir, 100, ALL_LAYERS, first));
    EXPECT_EQ(first.collider->gameObject->name, "Near");
    glm::vec3 n = first.normal;
    // The expected normal comes from turning the box's own -z face by the same yaw, independently
    // of the cast.
    glm::vec3 wallNormal = eng::EulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(n, wallNormal), 0.0f, 1e-3f);
    // Mirrors the direction about the surface and needs a unit normal. At yaw 0: (0, 0, 1) - 2 *
    // (-1) * (0, 0, -1) = (0, 0, -1), straight back.
    glm::vec3 reflected = dir - 2.0f * glm::dot(dir, n) * n;
    eng::RaycastHit second;
    bool any = eng::Physics::Raycast(first.point, reflected, 100, ALL_LAYERS, second);
    // A miss is allowed: at 45 degrees the ray leaves sideways along x and meets nothing, while at
    // 0 it reaches the back wall.
    if (any) {
      EXPECT_NE(second.collider->gameObject->name, "Near");
      // A ray caught by the wall it starts on would report a distance near 0, so 0.1 tells the two
      // apart.
      EXPECT_GT(second.distance, 0.1f);
    }
  }
}

// In a closed room every reflected ray finds the next wall a real distance away.
TEST(RaycastRoom, FiveReflectionsNeverStickToAWall) {
  eng::World world;
  world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  auto wall = [](glm::vec3 _p, glm::vec3 _s) {
    eng::GameObject* go = eng::GameObject::Create("Wall");
    go->transform.SetPosition(_p);
    go->AddComponent<eng::BoxCollider>()->size = _s;
  };
  // Centres 4 from the middle and 0.5 thick put the inner faces at 3.75, and the 8 long walls meet
  // at the corners. The rays start at y = 0 with no y component, so they stay in the closed plane;
  // the limit 3.76 used below is 3.75 plus slack.
  wall({0, 0, 4}, {8, 2, 0.5f});
  wall({0, 0, -4}, {8, 2, 0.5f});
  wall({4, 0, 0}, {0.5f, 2, 8});
  wall({-4, 0, 0}, {0.5f, 2, 8});
  for (glm::vec3 dir : {glm::vec3(0.3f, 0, 1), glm::vec3(1, 0, 1), glm::vec3(-0.9f, 0, 0.2f)}) {
    SCOPED_TRACE(dir.x);
    glm::vec3 origin(0.5f, 0, -1), d = glm::normalize(dir);
    for (int k = 0; k < 5; ++k) {
      eng::RaycastHit hit;
      // A miss ends the test here, since the next origin and direction are taken from this hit.
      ASSERT_TRUE(eng::Physics::Raycast(origin, d, 100, ALL_LAYERS, hit)) << k;
      EXPECT_GT(hit.distance, 0.1f) << k;
      EXPECT_LT(std::max(std::abs(hit.point.x), std::abs(hit.point.z)), 3.76f) << k;  // on an inner face
      d = d - 2.0f * glm::dot(d, hit.normal) * hit.normal;
      // The hit point is used as it is, with no offset from the wall, which is what would make a
      // ray stick if starting on a surface counted as hitting it.
      origin = hit.point;
    }
  }
}

TEST_F(RaycastTest, TriggersAreIgnoredUnlessAsked) {
  // Spans z 1.5 to 2.5, in front of the near wall: the first cast must pass through it to 4.5, the
  // second must stop at 1.5.
  eng::GameObject* key = Box("Key", {0, 0, 2}, {1, 1, 1});
  key->GetComponent<eng::BoxCollider>()->isTrigger = true;
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider->gameObject->name, "Near");
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ALL_LAYERS, hit, eng::TriggerQuery::HIT));
  EXPECT_EQ(hit.collider->gameObject->name, "Key");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// What code did earlier in the frame counts: new, moved, disabled, deactivated objects; a new
// scale from the next frame.
TEST_F(RaycastTest, SeesTheSceneAsItIsNow) {
  eng::RaycastHit hit;
  // Writes into the shared hit, so the collider of the latest cast can be inspected afterwards. A
  // miss gives -1, which no real distance can equal.
  auto distanceAhead = [&]() {
    return eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ALL_LAYERS, hit) ? hit.distance : -1.0f;
  };
  nearWall->transform.SetPosition({0, 0, 3});
  // 3 - 0.5 = 2.5, with no step between the move and the cast.
  EXPECT_NEAR(distanceAhead(), 2.5f, 1e-3f);
  nearWall->transform.SetLocalScale({1, 1, 3});  // 3 deep: near face at z = 1.5
  Steps(1);
  EXPECT_NEAR(distanceAhead(), 1.5f, 1e-3f);
  nearWall->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  EXPECT_NEAR(distanceAhead(), 7.5f, 1e-3f);
  nearWall->GetComponent<eng::BoxCollider>()->SetEnabled(true);
  nearWall->SetActive(false);
  // With the near wall out of the way the far one answers at 8 - 0.5 = 7.5.
  EXPECT_NEAR(distanceAhead(), 7.5f, 1e-3f);
  nearWall->SetActive(true);
  EXPECT_NEAR(distanceAhead(), 1.5f, 1e-3f);
  eng::Destroy(nearWall);
  Steps(1);
  EXPECT_NEAR(distanceAhead(), 7.5f, 1e-3f);
  eng::GameObject* parent = eng::GameObject::Create("Parent");
  parent->transform.SetLocalScale({2, 2, 2});
  parent->transform.SetPosition({0, 0, 4});
  eng::GameObject* child = eng::GameObject::Create("Ball", &parent->transform);
  child->AddComponent<eng::SphereCollider>()->radius = 0.5f;  // radius 1 under the parent's scale
  // The parent was scaled before the collider was added, so no step is needed here: the centre is
  // at z = 4, and 4 - 1 = 3.
  EXPECT_NEAR(distanceAhead(), 3.0f, 1e-3f);
  EXPECT_EQ(hit.collider->gameObject, child);
}

// Rays on a layer only walls have take a shortcut past everything that moves; a ball that joins
// the layer, and wherever the steps take it, is seen all the same.
TEST_F(RaycastTest, ABodyOnTheWallsLayerIsSeenWhereItIs) {
  eng::RaycastHit hit;
  auto ahead = [&]() { return eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << wallLayer, hit) ? hit.distance : -1.0f; };
  EXPECT_NEAR(ahead(), 4.5f, 1e-3f);
  // It crosses the ray at z = 2, where its front would be at 1.5. At 3 units a second it moves
  // 0.05 a step: 60 steps bring it from x = -3 to 0, and 60 more to x = 3, clear of the ray.
  eng::GameObject* ball = Ball("Ball", {-3, 0, 2}, 0.5f, {3, 0, 0});
  EXPECT_NEAR(ahead(), 4.5f, 1e-3f) << "on Default it is not on the mask";
  ball->layer = wallLayer;
  Steps(1);  // now at x = -2.95
  EXPECT_NEAR(ahead(), 4.5f, 1e-3f);
  Steps(59);  // x = 0: across the ray's path
  EXPECT_NEAR(ahead(), 1.5f, 1e-2f);
  EXPECT_EQ(hit.collider->gameObject, ball);
  Steps(60);  // gone past
  EXPECT_NEAR(ahead(), 4.5f, 1e-3f);
}

// Each shape, turned and scaled, is hit where its surface really is.
class ShapeRaycastTest : public PhysicsTest {};

TEST_F(ShapeRaycastTest, ShapesHonourTheirAxisRotationAndScale) {
  struct Case {
    const char* what;
    std::function<void(eng::GameObject*)> build;
    glm::vec3 origin, direction;
    float distance;
    glm::vec3 normal;
  };
  // About 0.707: half the diagonal of a unit box and also the x and z size of a normal turned 45
  // degrees. The ray at z = 0.2 meets the slanted side at x = -(0.707 - 0.2), so it travels about
  // 4.493.
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"capsule along x, end on", [](eng::GameObject* _g) {
         auto* c = _g->AddComponent<eng::CapsuleCollider>();
         c->direction = eng::Axis::X;
       }, {-5, 0, 0}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
      {"capsule along x, side on", [](eng::GameObject* _g) {
         _g->AddComponent<eng::CapsuleCollider>()->direction = eng::Axis::X;
       }, {0.3f, -5, 0}, {0, 1, 0}, 4.5f, {0, -1, 0}},
      {"capsule along z, scaled twice", [](eng::GameObject* _g) {
         _g->AddComponent<eng::CapsuleCollider>()->direction = eng::Axis::Z;
         _g->transform.SetLocalScale({2, 2, 2});
       }, {0, 0, -5}, {0, 0, 1}, 3.0f, {0, 0, -1}},
      {"sphere under a non-uniform scale takes the largest", [](eng::GameObject* _g) {
         _g->AddComponent<eng::SphereCollider>();
         _g->transform.SetLocalScale({1, 3, 1});
       }, {-5, 0, 0}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
      {"box turned 45 degrees, beside its corner", [](eng::GameObject* _g) {
         _g->AddComponent<eng::BoxCollider>();
         _g->transform.SetEulerAngles({0, 45, 0});
       }, {-5, 0, 0.2f}, {1, 0, 0}, 5.0f - (s - 0.2f), {-s, 0, s}},
      {"box with an offset centre and a scaled parent", [](eng::GameObject* _g) {
         // The collider sits on a child, so the parent's z scale of 2 doubles both its offset and
         // its depth: centre 2, half depth 1, near face 1, and 6 from z = -5.
         eng::GameObject* child = eng::GameObject::Create("Child", &_g->transform);
         _g->transform.SetLocalScale({1, 1, 2});
         child->AddComponent<eng::BoxCollider>()->center = {0, 0, 1};  // spans z 1..3 in the world
       }, {0, 0, -5}, {0, 0, 1}, 6.0f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* go = eng::GameObject::Create("Shape");
    go->transform.SetPosition({0, 0, 0});
    c.build(go);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(c.origin, c.direction, 20, ALL_LAYERS, hit));
    // Compares roots because the last row's collider belongs to a child of the built object.
    EXPECT_EQ(hit.transform->Root(), &go->transform);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 0.05f);
    eng::Destroy(go);
    // Lets the destroyed shape leave the scene, since the next row builds at the same place.
    Steps(1);
  }
}

TEST_F(RaycastTest, SphereCastStopsWhereTheSphereTouches) {
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider->gameObject->name, "Near");
  // The distance is how far the sphere's centre travels: it stops at 4.5 - 0.5 = 4.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
  EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 1e-2f);
  // A ball resting against the wall and moving away from it sees the wall behind it instead.
  ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 4.0f}, 0.5f, {0, 0, -1}, 100, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider->gameObject->name, "Back");
  // The back wall's face is at -2.5, so the centre stops at -2, which is 6 from its start at z =
  // 4.
  EXPECT_NEAR(hit.distance, 6.0f, 1e-2f);
}

TEST(RaycastWithoutPhysics, HitsNothing) {
  // No PhysicsWorld is added, so the collider below has nothing to register with. The cast must
  // report a miss, and the step after it must still run.
  eng::World world;
  eng::LogCapture log;
  eng::GameObject::Create("Wall")->AddComponent<eng::BoxCollider>();
  eng::RaycastHit hit;
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, ALL_LAYERS, hit));
  world.Step(DT);
}

}  // namespace
}  // namespace physics_test
