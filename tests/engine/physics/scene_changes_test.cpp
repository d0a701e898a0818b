// Fields assigned and transforms moved after a collider or body has been simulated for a while
// reach the simulation: the physics world only rebuilds what changed, so each kind of change must
// be noticed on its own.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Physics::ALL_LAYERS;

class SceneChangesTest : public PhysicsTest {
 protected:
  // Distance along +z from the origin to the first collider on `_mask`, or -1.
  float Ahead(uint32_t _mask = ALL_LAYERS) {
    eng::RaycastHit hit;
    return eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, _mask, hit) ? hit.distance : -1.0f;
  }
};

TEST_F(SceneChangesTest, ShapeLayerAndPoseChangesShowInCasts) {
  struct Case {
    const char* what;
    std::function<void(eng::GameObject* _wall)> change;
    float before, after;
  };
  // The wall: a 1-deep box centred at z = 5 (near face 4.5), under a parent at the origin.
  const int other = eng::Layers::Add("Other");
  const uint32_t defaultOnly = 1u;
  const Case cases[] = {
      {"box made deeper", [](eng::GameObject* _w) { _w->GetComponent<eng::BoxCollider>()->size.z = 3.0f; }, 4.5f, 3.5f},
      {"centre moved", [](eng::GameObject* _w) { _w->GetComponent<eng::BoxCollider>()->center = {0, 0, -1}; }, 4.5f, 3.5f},
      {"moved to another layer", [other](eng::GameObject* _w) { _w->layer = other; }, 4.5f, -1.0f},
      {"became a trigger", [](eng::GameObject* _w) { _w->GetComponent<eng::BoxCollider>()->isTrigger = true; }, 4.5f, -1.0f},
      {"parent moved", [](eng::GameObject* _w) { _w->transform.GetParent()->SetPosition({0, 0, 2}); }, 4.5f, 6.5f},
      {"parent scaled", [](eng::GameObject* _w) { _w->transform.GetParent()->SetLocalScale({1, 1, 0.5f}); }, 4.5f, 2.25f},
      {"re-hung under a moved object", [](eng::GameObject* _w) {
         eng::GameObject* holder = eng::GameObject::Create("Holder");
         holder->transform.SetPosition({0, 0, -1});
         _w->transform.SetParent(&holder->transform, false);
       }, 4.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* root = eng::GameObject::Create("Root");
    eng::GameObject* wall = eng::GameObject::Create("Wall", &root->transform);
    wall->transform.SetLocalPosition({0, 0, 5});
    wall->AddComponent<eng::BoxCollider>()->size = {4, 4, 1};
    Steps(3);
    EXPECT_NEAR(Ahead(defaultOnly), c.before, 1e-3f);
    c.change(wall);
    Steps(1);
    EXPECT_NEAR(Ahead(defaultOnly), c.after, 1e-3f);
    eng::GameObject* top = wall->transform.Root()->gameObject;
    eng::Destroy(top);
    if (top != root) eng::Destroy(root);
    Steps(1);
  }
}

// A compound body: its child collider moved or resized relative to the body, and the body's
// own settings assigned while it moves.
TEST_F(SceneChangesTest, BodyChildrenAndSettingsChangesShowInTheStep) {
  eng::GameObject* body = eng::GameObject::Create("Body");
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->useGravity = false;
  eng::GameObject* part = eng::GameObject::Create("Part", &body->transform);
  part->transform.SetLocalPosition({0, 0, 5});
  part->AddComponent<eng::BoxCollider>()->size = {1, 1, 1};
  Steps(2);
  EXPECT_NEAR(Ahead(), 4.5f, 1e-3f);
  part->transform.SetLocalPosition({0, 0, 3});
  Steps(1);
  EXPECT_NEAR(Ahead(), 2.5f, 1e-3f);
  part->GetComponent<eng::BoxCollider>()->size = {1, 1, 2};
  Steps(1);
  EXPECT_NEAR(Ahead(), 2.0f, 1e-3f);
  // Gravity switched on by assignment: it starts falling at once.
  rb->useGravity = true;
  Steps(40);
  EXPECT_LT(body->transform.GetPosition().y, -1.0f);
  // Made kinematic by assignment: it stops where it is.
  rb->isKinematic = true;
  Steps(1);
  const float y = body->transform.GetPosition().y;
  Steps(10);
  EXPECT_EQ(body->transform.GetPosition().y, y);
}

// The collision matrix changed while two bodies are already simulated.
TEST_F(SceneChangesTest, ALayerPairIgnoredLaterPassesThrough) {
  const int ghost = eng::Layers::Add("Ghost");
  Box("Wall", {0, 0, 2}, {4, 4, 0.5f}, 0.0f, ghost);
  eng::GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 0});
  Steps(5);
  eng::Layers::IgnoreCollision(0, ghost);
  Body(ball)->SetVelocity({0, 0, 5});
  Steps(60);
  EXPECT_TRUE(Reports(ball)->collisions.empty());
  EXPECT_GT(ball->transform.GetPosition().z, 4.0f);
}

}  // namespace
}  // namespace physics_test
