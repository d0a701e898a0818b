#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace physics_test {
namespace {

// A limb hanging from a fixed (kinematic) shoulder by its top end, kicked sideways.
class JointTest : public PhysicsTest {
 protected:
  eng::GameObject* shoulder = nullptr;
  eng::GameObject* limb = nullptr;

  template <typename J>
  J* Hang() {
    eng::BuildScope scope;
    shoulder = eng::GameObject::Create("Shoulder");
    shoulder->transform.SetPosition({0, 5, 0});
    shoulder->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    shoulder->AddComponent<eng::Rigidbody>()->isKinematic = true;
    limb = eng::GameObject::Create("Limb");
    limb->transform.SetPosition({0, 4.25f, 0});
    limb->AddComponent<eng::CapsuleCollider>()->height = 1.0f;
    limb->GetComponent<eng::CapsuleCollider>()->radius = 0.15f;
    auto* rb = limb->AddComponent<eng::Rigidbody>();
    rb->SetVelocity({1.5f, 0, 1.5f});
    J* joint = limb->AddComponent<J>();
    joint->connectedBody = Body(shoulder);
    joint->anchor = {0, 0.5f, 0};  // the limb's top, at the shoulder's bottom face
    joint->axis = {1, 0, 0};
    return joint;
  }
  glm::vec3 LimbTop() const { return limb->transform.TransformPoint({0, 0.5f, 0}); }
};

TEST_F(JointTest, JointsHoldTheLimbAtItsAnchor) {
  for (eng::JointKind kind : {eng::JointKind::CONE_TWIST, eng::JointKind::HINGE}) {
    SCOPED_TRACE(static_cast<int>(kind));
    if (kind == eng::JointKind::CONE_TWIST)
      Hang<eng::ConeTwistJoint>();
    else
      Hang<eng::HingeJoint>()->useLimits = true;
    float worst = 0.0f, sideways = 0.0f;
    for (int i = 0; i < 180; ++i) {
      Steps(1);
      worst = std::max(worst, glm::distance(LimbTop(), glm::vec3(0, 4.75f, 0)));
      sideways = std::max(sideways, std::abs(limb->transform.GetPosition().x));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(limb->transform.GetPosition().y, 4.75f);  // it hangs, it does not float
    if (kind == eng::JointKind::HINGE) {
      EXPECT_LT(sideways, 0.02f);  // turns about x only
    } else {
      EXPECT_GT(sideways, 0.05f);
    }
    eng::Destroy(shoulder);
    eng::Destroy(limb);
    Steps(1);
  }
}

TEST_F(JointTest, HingeLimitsBoundTheSwing) {
  struct Case {
    bool useLimits;
    float minAngle, maxAngle;
    float widestAllowed;  // degrees away from hanging straight down
  };
  for (Case c : {Case{false, 0, 0, 180}, Case{true, -10, 10, 13}, Case{true, -5, 30, 33}}) {
    SCOPED_TRACE(c.maxAngle);
    auto* hinge = Hang<eng::HingeJoint>();
    hinge->useLimits = c.useLimits;
    hinge->minAngle = c.minAngle;
    hinge->maxAngle = c.maxAngle;
    Body(limb)->SetVelocity({0, 0, 3});
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
      Steps(1);
      glm::vec3 up = limb->transform.Up();
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
    }
    EXPECT_LT(widest, c.widestAllowed);
    if (!c.useLimits) {
      EXPECT_GT(widest, 40.0f);  // the kick is strong enough to need the limits
    }
    eng::Destroy(shoulder);
    eng::Destroy(limb);
    Steps(1);
  }
}

// Limits changed while a joint is connected bound the next swing, tighter or wider alike.
TEST_F(JointTest, LimitsChangedAfterConnectingBoundTheNextSwing) {
  auto hingeLimits = [](bool _on, float _min, float _max) {
    return [=](eng::Joint* _j) {
      auto* h = static_cast<eng::HingeJoint*>(_j);
      h->useLimits = _on;
      h->minAngle = _min;
      h->maxAngle = _max;
    };
  };
  auto twistLimit = [](float _degrees) {
    return [=](eng::Joint* _j) { static_cast<eng::ConeTwistJoint*>(_j)->twistLimit = _degrees; };
  };
  struct Case {
    const char* name;
    eng::JointKind kind;
    std::function<void(eng::Joint*)> first, then;
    float widestAbove, widestBelow;  // degrees away from hanging straight down
  };
  const Case cases[] = {
      {"hinge limited, then free", eng::JointKind::HINGE, hingeLimits(true, -10, 10), hingeLimits(false, 0, 0), 40, 180},
      {"hinge free, then limited", eng::JointKind::HINGE, hingeLimits(false, 0, 0), hingeLimits(true, -10, 10), 0, 13},
      {"hinge limits moved", eng::JointKind::HINGE, hingeLimits(true, -5, 5), hingeLimits(true, -30, 30), 20, 33},
      {"twist narrowed", eng::JointKind::CONE_TWIST, twistLimit(60), twistLimit(5), 0, 10},
      {"twist widened", eng::JointKind::CONE_TWIST, twistLimit(5), twistLimit(60), 20, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Joint* joint = c.kind == eng::JointKind::HINGE ? static_cast<eng::Joint*>(Hang<eng::HingeJoint>())
                                                        : static_cast<eng::Joint*>(Hang<eng::ConeTwistJoint>());
    Body(limb)->SetVelocity(glm::vec3(0.0f));
    c.first(joint);
    Steps(10);
    c.then(joint);
    Body(limb)->SetVelocity({0, 0, 3});  // turns it about the joint's axis
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
      Steps(1);
      glm::vec3 up = limb->transform.Up();
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, c.widestAbove);
    EXPECT_LT(widest, c.widestBelow);
    eng::Destroy(shoulder);
    eng::Destroy(limb);
    Steps(1);
  }
}

// The rest of a connected joint follows its fields too: with its anchor moved to the limb's middle
// the limb is held by the middle, where that was at connection; with collision turned on the limb
// meets the shoulder it touches.
TEST_F(JointTest, AnchorAndCollisionChangedAfterConnectingTakeEffect) {
  for (bool moveAnchor : {true, false}) {
    SCOPED_TRACE(moveAnchor);
    auto* joint = Hang<eng::ConeTwistJoint>();
    auto* reports = limb->AddComponent<Recorder>();
    const glm::vec3 middle = limb->transform.GetPosition();
    Steps(10);
    if (moveAnchor)
      joint->anchor = glm::vec3(0.0f);
    else
      joint->enableCollision = true;
    Body(limb)->SetVelocity({1.5f, 0, 1.5f});
    Steps(120);
    const float middleMoved = glm::distance(limb->transform.GetPosition(), middle);
    const bool metShoulder = std::count(reports->collisions.begin(), reports->collisions.end(), "Shoulder") > 0;
    if (moveAnchor) {
      EXPECT_LT(middleMoved, 0.05f);
    } else {
      EXPECT_GT(middleMoved, 0.1f);  // still swinging from its top
      EXPECT_TRUE(metShoulder);
    }
    eng::Destroy(shoulder);
    eng::Destroy(limb);
    Steps(1);
  }
}

TEST_F(JointTest, LosingTheConnectedBodyLetsGo) {
  Hang<eng::ConeTwistJoint>();
  Steps(10);
  eng::Destroy(shoulder);
  Steps(60);
  EXPECT_LT(limb->transform.GetPosition().y, 2.5f);  // fell freely, not pinned where the shoulder was
}

// A joint that connects after its limb was moved: by default it holds the limb where it was at
// connection; with the frame taken beforehand it pulls the limb back to the shoulder.
TEST_F(JointTest, AFrameTakenEarlierHoldsTheEarlierLayout) {
  for (bool takenEarlier : {false, true}) {
    SCOPED_TRACE(takenEarlier);
    auto* joint = Hang<eng::ConeTwistJoint>();
    Body(limb)->SetVelocity(glm::vec3(0.0f));
    joint->SetEnabled(false);
    Steps(1);
    if (takenEarlier) joint->TakeFrameNow();
    limb->transform.SetPosition({0.6f, 4.25f, 0});  // the top now 0.6 to the side of the shoulder
    Body(limb)->isKinematic = true;
    Steps(1);
    joint->SetEnabled(true);
    Body(limb)->isKinematic = false;
    Steps(120);
    const float fromShoulder = glm::distance(LimbTop(), glm::vec3(0, 4.75f, 0));
    if (takenEarlier)
      EXPECT_LT(fromShoulder, 0.05f);
    else
      EXPECT_GT(fromShoulder, 0.3f) << "held where it was when the joint connected";
    eng::Destroy(shoulder);
    eng::Destroy(limb);
    Steps(1);
  }
}

// A six-part ragdoll of dynamic bodies stays in one piece when dropped on a floor.
TEST_F(JointTest, ARagdollStaysTogether) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  std::vector<eng::GameObject*> parts;
  {
    eng::BuildScope scope;
    auto part = [&](const char* _name, glm::vec3 _p, eng::GameObject* _parent, glm::vec3 _anchor) {
      eng::GameObject* go = eng::GameObject::Create(_name);
      go->transform.SetPosition(_p);
      auto* c = go->AddComponent<eng::CapsuleCollider>();
      c->radius = 0.12f;
      c->height = 0.5f;
      go->AddComponent<eng::Rigidbody>()->mass = 0.5f;
      if (_parent) {
        auto* j = go->AddComponent<eng::ConeTwistJoint>();
        j->connectedBody = Body(_parent);
        j->anchor = _anchor;
        j->axis = {0, 1, 0};
        j->swingAxis = {1, 0, 0};
      }
      parts.push_back(go);
      return go;
    };
    eng::GameObject* torso = part("Torso", {0, 2, 0}, nullptr, {});
    part("Head", {0, 2.55f, 0}, torso, {0, -0.27f, 0});
    part("ArmL", {-0.3f, 2.05f, 0}, torso, {0, 0.25f, 0});
    part("ArmR", {0.3f, 2.05f, 0}, torso, {0, 0.25f, 0});
    part("LegL", {-0.12f, 1.45f, 0}, torso, {0, 0.25f, 0});
    part("LegR", {0.12f, 1.45f, 0}, torso, {0, 0.25f, 0});
  }
  Body(parts[0])->SetVelocity({1, 0, 0.5f});
  std::vector<float> start;
  for (size_t i = 1; i < parts.size(); ++i)
    start.push_back(glm::distance(parts[i]->transform.GetPosition(), parts[0]->transform.GetPosition()));
  Steps(240);
  for (size_t i = 1; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i]->name);
    // Each part is held at its anchor, so it stays within reach of the torso.
    float d = glm::distance(parts[i]->transform.GetPosition(), parts[0]->transform.GetPosition());
    EXPECT_LT(d, start[i - 1] + 0.6f);
  }
  EXPECT_LT(parts[0]->transform.GetPosition().y, 1.0f);
  EXPECT_GT(parts[0]->transform.GetPosition().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
