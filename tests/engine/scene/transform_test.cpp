// Transforms: local and world values under rotated, scaled parents, re-parenting, Euler degrees.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

#include "engine/core/world.h"

namespace {

constexpr float EPS = 1e-4f;

void ExpectNear(const glm::vec3& _a, const glm::vec3& _b, float _eps = EPS) {
  EXPECT_NEAR(_a.x, _b.x, _eps);
  EXPECT_NEAR(_a.y, _b.y, _eps);
  EXPECT_NEAR(_a.z, _b.z, _eps);
}
// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const glm::quat& _a, const glm::quat& _b, float _eps = EPS) {
  EXPECT_NEAR(std::abs(glm::dot(_a, _b)), 1.0f, _eps) << glm::dot(_a, _b);
}

class Transforms : public ::testing::Test {
 protected:
  eng::World world;
  eng::Transform* Make(const char* _name, eng::Transform* _parent = nullptr) {
    return &eng::GameObject::Create(_name, _parent)->transform;
  }
};

TEST_F(Transforms, WorldAndLocalRoundTripUnderARotatedScaledParent) {
  eng::Transform* parent = Make("Parent");
  parent->SetPosition({1, 2, 3});
  parent->SetEulerAngles({10, 40, 70});
  parent->SetLocalScale(glm::vec3(2.0f));
  eng::Transform* child = Make("Child", parent);
  child->SetLocalPosition({0.5f, -1, 2});
  child->SetLocalEulerAngles({0, 90, 0});

  // World position by hand: parent's translation + rotation * (scale * local).
  glm::vec3 expected = glm::vec3(1, 2, 3) + eng::EulerToQuat({10, 40, 70}) * (2.0f * glm::vec3(0.5f, -1, 2));
  ExpectNear(child->GetPosition(), expected);
  ExpectNear(parent->TransformPoint({0.5f, -1, 2}), expected);
  ExpectNear(parent->InverseTransformPoint(expected), {0.5f, -1, 2});
  ExpectSameRotation(child->GetRotation(), eng::EulerToQuat({10, 40, 70}) * eng::EulerToQuat({0, 90, 0}));
  ExpectNear(child->GetLossyScale(), glm::vec3(2.0f));

  // Setting world values lands on the matching local ones.
  child->SetPosition({-4, 5, 6});
  ExpectNear(child->GetPosition(), {-4, 5, 6});
  ExpectNear(parent->TransformPoint(child->GetLocalPosition()), {-4, 5, 6});
  glm::quat turn = eng::EulerToQuat({30, -60, 15});
  child->SetRotation(turn);
  ExpectSameRotation(child->GetRotation(), turn);
  ExpectNear(child->TransformDirection({0, 0, 1}), turn * glm::vec3(0, 0, 1));
  ExpectNear(child->InverseTransformDirection(child->Forward()), {0, 0, 1});
}

TEST_F(Transforms, NonUniformScaleStretchesAlongTheParentsAxes) {
  eng::Transform* parent = Make("Parent");
  parent->SetLocalScale({2, 3, 4});
  parent->SetEulerAngles({0, 90, 0});  // parent +X now points to world -Z
  eng::Transform* child = Make("Child", parent);
  child->SetLocalPosition({1, 1, 1});
  ExpectNear(child->GetPosition(), {4, 3, -2});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  eng::Transform* a = Make("A");
  a->SetPosition({3, 0, 0});
  a->SetEulerAngles({0, 45, 0});
  a->SetLocalScale(glm::vec3(2.0f));
  eng::Transform* b = Make("B");
  b->SetPosition({0, -2, 5});
  b->SetEulerAngles({20, 0, 30});
  b->SetLocalScale(glm::vec3(0.5f));
  eng::Transform* c = Make("C", a);
  c->SetLocalPosition({1, 2, 3});
  c->SetLocalEulerAngles({5, 10, 15});

  glm::vec3 position = c->GetPosition();
  glm::quat rotation = c->GetRotation();
  glm::vec3 scale = c->GetLossyScale();
  c->SetParent(b);
  EXPECT_EQ(c->GetParent(), b);
  ExpectNear(c->GetPosition(), position);
  ExpectSameRotation(c->GetRotation(), rotation);
  ExpectNear(c->GetLossyScale(), scale);
  c->SetParent(nullptr);
  ExpectNear(c->GetPosition(), position);
  ExpectSameRotation(c->GetRotation(), rotation);
  ExpectNear(c->GetLocalScale(), scale);

  c->SetParent(a, false);  // local values kept, so the world pose moves with the new parent
  ExpectNear(c->GetLocalPosition(), position);
  ExpectNear(c->GetPosition(), a->TransformPoint(position));
  EXPECT_EQ(a->ChildCount(), 1u);
  EXPECT_EQ(b->ChildCount(), 0u);

  // A cycle is refused.
  a->SetParent(c);
  EXPECT_EQ(a->GetParent(), nullptr);
}

struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 forward;  // where +Z ends up
  glm::vec3 right;    // where +X ends up
};

class EulerAngles : public Transforms, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerAngles, AreDegreesAppliedZThenXThenYAndReadBack) {
  const EulerCase& c = GetParam();
  eng::Transform* t = Make("T");
  t->SetEulerAngles(c.degrees);
  ExpectNear(t->Forward(), c.forward);
  ExpectNear(t->Right(), c.right);
  // Reading back gives the same turn (angles wrapped to [0, 360)).
  glm::vec3 back = t->GetEulerAngles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    EXPECT_LT(back[i], 360.0f);
  }
  ExpectNear(eng::EulerToQuat(back) * glm::vec3(0, 0, 1), c.forward);
  ExpectNear(eng::EulerToQuat(back) * glm::vec3(1, 0, 0), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, EulerAngles,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                      EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},     // turn right
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},     // pitch down
                      EulerCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},      // roll
                      EulerCase{{-90, 0, 0}, {0, 1, 0}, {1, 0, 0}},     // straight up
                      EulerCase{{90, 30, 60}, {0, -1, 0}, {0.8660254f, 0, 0.5f}},  // pitch and roll lock together
                      EulerCase{{89.9f, 0, 45}, {0, -0.9999985f, 0.0017453f}, {0.7071068f, 0.0012341f, 0.7071057f}},
                      EulerCase{{30, 200, -45}, {-0.2961981f, -0.5f, -0.8137977f}, {-0.5435406f, -0.6123724f, 0.5740763f}}));

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  eng::Transform* t = Make("T");
  t->SetPosition({1, 1, 1});
  struct {
    glm::vec3 target, up;
  } cases[] = {{{4, 1, 1}, {0, 1, 0}}, {{1, 5, 1}, {0, 1, 0}}, {{1, -3, 1}, {0, 1, 0}},
               {{-2, 3, 7}, {0, 1, 0}}, {{1, 1, 9}, {0, 0, 1}}, {{1, 1, -9}, {0, 0, 1}}};
  for (auto [target, up] : cases) {
    t->LookAt(target, up);
    ExpectNear(t->Forward(), glm::normalize(target - glm::vec3(1, 1, 1)));
    EXPECT_FALSE(glm::any(glm::isnan(t->GetRotation() * glm::vec3(1, 0, 0))));
  }
}

// World values worked out from the locals up the chain, the same operations as the transform's,
// so a stale cached value shows as an exact mismatch.
glm::mat4 ChainMatrix(const eng::Transform* _t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _t->GetLocalPosition()) * glm::mat4_cast(_t->GetLocalRotation()) *
                glm::scale(glm::mat4(1.0f), _t->GetLocalScale());
  return _t->GetParent() ? ChainMatrix(_t->GetParent()) * m : m;
}
glm::quat ChainRotation(const eng::Transform* _t) {
  return _t->GetParent() ? glm::normalize(ChainRotation(_t->GetParent()) * _t->GetLocalRotation())
                         : _t->GetLocalRotation();
}
void ExpectCurrent(const eng::Transform* _t) {
  EXPECT_EQ(_t->LocalToWorldMatrix(), ChainMatrix(_t)) << _t->gameObject->name;
  EXPECT_EQ(_t->GetRotation(), ChainRotation(_t)) << _t->gameObject->name;
  glm::vec3 p = _t->GetParent() ? glm::vec3(ChainMatrix(_t->GetParent()) * glm::vec4(_t->GetLocalPosition(), 1.0f))
                                : _t->GetLocalPosition();
  EXPECT_EQ(_t->GetPosition(), p) << _t->gameObject->name;
}

TEST_F(Transforms, WorldValuesFollowEveryChangeUpTheChain) {
  eng::Transform* a = Make("A");
  eng::Transform* b = Make("B", a);
  eng::Transform* c = Make("C", b);
  eng::Transform* other = Make("Other");
  c->SetLocalPosition({1, 0, 2});
  b->SetLocalEulerAngles({0, 45, 0});
  other->SetPosition({5, 1, -2});
  other->SetEulerAngles({30, 0, 10});
  // Each step reads the grandchild first (filling the caches), then changes something above it.
  const std::function<void()> changes[] = {
      [&] { a->SetLocalPosition({1, 2, 3}); },
      [&] { a->SetLocalRotation(eng::EulerToQuat({10, 20, 30})); },
      [&] { a->SetLocalScale({2, 1, 0.5f}); },
      [&] { a->SetLocalEulerAngles({0, 90, 0}); },
      [&] { b->SetPosition({-1, 0, 4}); },
      [&] { b->SetRotation(eng::EulerToQuat({5, 0, 60})); },
      [&] { b->SetEulerAngles({0, 0, 15}); },
      [&] { a->Translate({0, 1, 0}); },
      [&] { b->LookAt({3, 3, 3}); },
      [&] { b->SetParent(other); },                // the grandchild now hangs under another chain
      [&] { other->SetPosition({0, -2, 0}); },     // which then moves
      [&] { a->SetPosition({7, 7, 7}); },          // and the old chain no longer matters
      [&] { b->SetParent(nullptr); },
      [&] { c->SetParent(a, false); },
      [&] { a->SetLocalScale(glm::vec3(3.0f)); },
  };
  for (const auto& change : changes) {
    for (eng::Transform* t : {c, b, a, other}) ExpectCurrent(t);
    change();
    for (eng::Transform* t : {c, b, a, other}) ExpectCurrent(t);
  }
}

// A reader that read a transform and kept its count sees the next change of its world values as
// a new count, wherever up the chain it was made; its own local count moves only with its own
// changes, the hierarchy count only with re-parenting.
TEST_F(Transforms, ChangeCountsShowChangesSinceTheLastRead) {
  eng::Transform* a = Make("A");
  eng::Transform* b = Make("B", a);
  eng::Transform* c = Make("C", b);
  eng::Transform* other = Make("Other");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool ownLocal;  // the grandchild's own local values or parent
    bool reparent;
  };
  const Case cases[] = {
      {"root moved", [&] { a->SetLocalPosition({1, 2, 3}); }, false, false},
      {"root scaled", [&] { a->SetLocalScale({2, 1, 0.5f}); }, false, false},
      {"parent turned", [&] { b->SetRotation(eng::EulerToQuat({5, 0, 60})); }, false, false},
      {"moved itself", [&] { c->SetPosition({4, 0, 0}); }, true, false},
      {"scaled itself", [&] { c->SetLocalScale({1, 2, 1}); }, true, false},
      {"parent re-hung", [&] { b->SetParent(other); }, false, true},
      {"new root moved", [&] { other->SetPosition({0, -2, 0}); }, false, false},
      {"re-hung itself", [&] { c->SetParent(a, false); }, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Changes before the read drop caches up the chain; the read fills them again.
    a->SetLocalEulerAngles({0, 20, 0});
    other->SetLocalEulerAngles({0, 10, 0});
    (void)c->GetPosition();
    (void)c->GetRotation();
    const uint32_t world = c->WorldChanges(), local = c->LocalChanges(), hierarchy = eng::Transform::HierarchyChanges();
    k.change();
    EXPECT_NE(c->WorldChanges(), world);
    EXPECT_EQ(c->LocalChanges() != local, k.ownLocal);
    EXPECT_EQ(eng::Transform::HierarchyChanges() != hierarchy, k.reparent);
  }
}
}  // namespace
