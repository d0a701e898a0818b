// Skittles knocked down by tilt, drift and the ball, with their ragdoll and grey-out; keys taken
// once. Built from the game's own templates, standing on a floor.
#include <gtest/gtest.h>

#include "ball/ball_factory.h"
#include "ball/move_controller.h"
#include "content/key_template.h"
#include "content/skittle_template.h"
#include "core/save_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "level/arena_metrics.h"
#include "level/key.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "level/level_fixture.h"

namespace {

// Tests skittles and keys from the game's templates, mostly by placing one, stepping the world and
// reading its state. The fixture's own ball is a stand-still body whose collider is handed
// straight to OnCollisionEnter or OnTriggerEnter; tests that need a real roll create another with
// CreateBall. Templates are built inside a BuildScope that closes before the next step. A knocked
// skittle swaps its single standing body for ragdoll parts, so the later checks look at those
// parts instead of the root.
class SkittleTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    eng::BuildScope scope;
    auto* floor = eng::GameObject::Create("Floor")->AddComponent<eng::BoxCollider>();
    floor->size = {40.0f, 1.0f, 40.0f};
    // One unit thick and centred at -0.5, the floor has its top at y = 0, where skittles are
    // placed.
    floor->center = {0.0f, -0.5f, 0.0f};
    auto* ballGo = eng::GameObject::Create("Ball");
    ballGo->transform.SetPosition({0.0f, 0.5f, -6.0f});
    ballRig = ballGo->AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity and contacts leave it alone and it takes part only when a test hands
    // it over.
    ballRig->isKinematic = true;
    ballCollider = ballGo->AddComponent<eng::SphereCollider>();
    ballGo->AddComponent<ball::MoveController>();
  }
  // Position and kinematic flag are set before the first step, so the start spot is _at. Tests
  // that move the skittle afterwards measure their push from there.
  level::Skittle* Make(glm::vec3 _at = glm::vec3(0.0f), bool _held = false) {
    eng::GameObject* go = nullptr;
    {
      eng::BuildScope scope;
      go = content::CreateSkittle(nullptr);
      go->transform.SetPosition(_at);
      // Held skittles ignore gravity and contacts, so only the test moves them.
      if (_held) go->GetComponent<eng::Rigidbody>()->isKinematic = true;
    }
    Step(1);
    return go->GetComponent<level::Skittle>();
  }
  // A contact report from the ball moving at `_speed`.
  void BallTouches(level::Skittle* _s, float _speed) {
    // No speed is written into the report itself, so the ball's body must carry it before
    // OnCollisionEnter runs.
    ballRig->SetVelocity({0.0f, 0.0f, _speed});
    eng::Collision c;
    c.collider = ballCollider;
    c.rigidbody = ballRig;
    c.gameObject = ballCollider->gameObject;
    c.transform = &ballCollider->gameObject->transform;
    // One default contact keeps the list from being empty.
    c.contacts.push_back({});
    _s->OnCollisionEnter(c);
  }

  eng::Rigidbody* ballRig = nullptr;
  eng::SphereCollider* ballCollider = nullptr;
};

TEST_F(SkittleTest, StandsStillOnTheFloorUntouched) {
  level::Skittle* s = Make();
  StepSeconds(3.0f);
  EXPECT_FALSE(s->IsActivate());
  // Settling may shift it by up to 0.05, far less than the one unit that counts as knocked away.
  EXPECT_LT(glm::distance(s->transform->GetPosition(), s->StartPosition()), 0.05f);
}

TEST_F(SkittleTest, StandingItFallsAsleepAndTheBallStillKnocksItOver) {
  level::Skittle* s = Make();
  auto* rig = s->GetComponent<eng::Rigidbody>();
  StepSeconds(2.5f);
  EXPECT_TRUE(rig->IsSleeping()) << "at rest on the floor it falls asleep: its animated parts do not keep it awake";
  ball::MoveController* ball = nullptr;
  {
    eng::BuildScope scope;
    // The ball rests on the floor 3 units short of the skittle, and the direction {0, 1} sends it
    // along +z into it.
    ball = ball::CreateBall(nullptr, {0.0f, content::BALL_RADIUS, -3.0f}, nullptr);
  }
  Step(1);
  ball->StartMove({0.0f, 1.0f});
  StepSeconds(1.0f);
  EXPECT_TRUE(s->IsActivate());
}

// Standing skittles cost no solver work: asleep from their first step, woken by a neighbour
// falling on them, and asleep again once glided back to their spot.
TEST_F(SkittleTest, ItStandsAsleepFromTheStartUntilAFallingNeighbourWakesIt) {
  level::Skittle* s = Make();
  auto* rig = s->GetComponent<eng::Rigidbody>();
  EXPECT_TRUE(rig->IsSleeping());
  level::Skittle* neighbour = Make({-1.2f, 0.0f, 0.0f});
  StepSeconds(1.0f);
  EXPECT_TRUE(rig->IsSleeping()) << "a neighbour standing beside it does not wake it";
  auto* pushed = neighbour->GetComponent<eng::Rigidbody>();
  // The velocity must be there before activation, which passes part of it on to the ragdoll.
  // Positive x points from the neighbour at -1.2 to the sleeper at 0.
  pushed->SetVelocity({6.0f, 0.0f, 0.0f});
  neighbour->SetIsActivate(true);
  bool woke = false;
  // Sleep is looked at after every step, since a body that woke could be asleep again by the end
  // of a fixed wait.
  for (int i = 0; i < 120 && !woke; ++i) {
    Step(1);
    woke = !rig->IsSleeping();
  }
  EXPECT_TRUE(woke) << "the falling ragdoll woke it";
  StepSeconds(3.0f);
  // Shaken but standing, it goes back to its spot once the knocked one is cleared away, and
  // sleeps there.
  ASSERT_FALSE(s->IsActivate());
  // Shows that it really was moved; without this the return to its spot would prove nothing.
  EXPECT_GT(glm::distance(s->transform->GetPosition(), s->StartPosition()), 1e-3f);
  eng::Destroy(neighbour->gameObject);
  // Starts a glide and not a jump, hence the 0.4 s before the place is checked.
  s->SetStartTransform();
  StepSeconds(0.4f);
  EXPECT_LT(glm::distance(s->transform->GetPosition(), s->StartPosition()), 1e-3f);
  EXPECT_TRUE(rig->IsSleeping());
}

TEST_F(SkittleTest, FallsWhenTiltedBeyondThirtyDegrees) {
  struct Case {
    glm::vec3 euler;
    bool falls;
  };
  // The limit itself still stands: 30 stays up and 31 falls. 329 is 31 degrees the other way (360
  // - 31), as is -31. Upside down at 180 does not count as fallen, and 90 about y is a turn on the
  // spot, not a tilt.
  const Case cases[] = {
      {{30, 0, 0}, false}, {{31, 0, 0}, true}, {{329, 0, 0}, true}, {{0, 0, 30}, false},
      {{0, 0, 31}, true},  {{0, 0, -31}, true}, {{0, 0, 180}, false}, {{0, 90, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    // Held, so neither gravity nor the floor alters the angle before the step that judges it.
    level::Skittle* s = Make({0, 0, 0}, true);
    s->transform->SetLocalEulerAngles(c.euler);
    Step(1);
    EXPECT_EQ(s->IsActivate(), c.falls);
    // Removed and stepped away, so the next case does not start inside this skittle.
    eng::Destroy(s->gameObject);
    Step(1);
  }
}

TEST_F(SkittleTest, FallsWhenPushedMoreThanOneUnitAndOtherwiseGlidesBack) {
  level::Skittle* far = Make({-3, 0, 0}, true);
  // 1.2 from its start is over the limit of one unit; the other skittle's 0.9 is under it, and its
  // 10 degree lean is under the tilt limit too.
  far->transform->SetPosition({-3.0f + 1.2f, 0.0f, 0.0f});
  level::Skittle* near = Make({3, 0, 0}, true);
  near->transform->SetPosition({3.0f + 0.9f, 0.0f, 0.0f});
  near->transform->SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
  Step(1);
  EXPECT_TRUE(far->IsActivate());
  EXPECT_FALSE(near->IsActivate());
  near->SetStartTransform();
  StepSeconds(0.4f);
  EXPECT_LT(glm::distance(near->transform->GetPosition(), glm::vec3(3, 0, 0)), 1e-3f);
  glm::vec3 e = near->transform->GetLocalEulerAngles();
  // An angle just below zero reads as almost 360, so the shorter way round is taken: 359.995 gives
  // 0.005.
  EXPECT_NEAR(std::min(e.x, 360.0f - e.x), 0.0f, 0.01f);
  EXPECT_NEAR(std::min(e.y, 360.0f - e.y), 0.0f, 0.01f);
}

TEST_F(SkittleTest, TheBallKnocksItDownOnlyAboveTwoUnitsPerSecondWithAnUpwardKick) {
  struct Case {
    float ballSpeed;
    bool falls;
  };
  // 2.0 and 2.01 pin the limit from both sides: exactly two units per second is not enough.
  for (Case c : {Case{1.0f, false}, Case{2.0f, false}, Case{2.01f, true}, Case{8.0f, true}}) {
    SCOPED_TRACE(c.ballSpeed);
    level::Skittle* s = Make();
    auto* rig = s->GetComponent<eng::Rigidbody>();
    // The parts take a third of the root's motion: 3 along x becomes 1, and a spin of 1.5 becomes
    // 0.5. The 5 upwards is the kick alone, as the root is given no vertical speed. No step comes
    // between the touch and the checks, or gravity would spoil the 1e-4 tolerance.
    rig->SetVelocity({3.0f, 0.0f, 0.0f});
    rig->SetAngularVelocity({0.0f, 0.0f, 1.5f});
    BallTouches(s, c.ballSpeed);
    EXPECT_EQ(s->IsActivate(), c.falls);
    if (c.falls) {
      ASSERT_EQ(s->RagdollRigidbodies().size(), 6u);
      for (eng::Rigidbody* part : s->RagdollRigidbodies()) {
        // A part left kinematic would ignore gravity and its joints, and hang in the air.
        EXPECT_FALSE(part->isKinematic);
        EXPECT_NEAR(part->GetVelocity().x, 1.0f, 1e-4f);
        EXPECT_NEAR(part->GetVelocity().y, 5.0f, 1e-4f);
        EXPECT_NEAR(part->GetAngularVelocity().z, 0.5f, 1e-4f);
      }
    }
    eng::Destroy(s->gameObject);
    Step(1);
  }
}

TEST_F(SkittleTest, TheLaunchedBallBowlsItOver) {
  level::Skittle* s = Make({0.0f, 0.0f, 0.0f});
  ball::MoveController* ball = nullptr;
  {
    eng::BuildScope scope;
    ball = ball::CreateBall(nullptr, {0.0f, content::BALL_RADIUS, -3.0f}, nullptr);
  }
  Step(1);
  ball->StartMove({0.0f, 1.0f});
  StepSeconds(1.0f);
  EXPECT_TRUE(s->IsActivate());
  StepSeconds(2.5f);
  EXPECT_LT(s->RagdollRigidbodies().front()->transform->GetPosition().y, 0.9f) << "lies on the floor";
  // Catches a ragdoll whose joints blew up; the height check alone would accept minus infinity.
  EXPECT_TRUE(std::isfinite(s->RagdollRigidbodies().front()->transform->GetPosition().x));
}

TEST_F(SkittleTest, KnockedOverByAnythingElseItFallsWithoutTheKick) {
  // Held through the step in Make so it gathers no falling speed, then released to be knocked over
  // as an ordinary moving body.
  level::Skittle* s = Make({0, 0, 0}, true);
  auto* rig = s->GetComponent<eng::Rigidbody>();
  rig->isKinematic = false;
  rig->SetVelocity({0.0f, 0.0f, 3.0f});
  // Called directly, with no ball contact, so the vertical speed stays 0 where the ball would have
  // given 5.
  s->SetIsActivate(true);
  for (eng::Rigidbody* part : s->RagdollRigidbodies()) EXPECT_NEAR(part->GetVelocity().y, 0.0f, 1e-4f);
  for (eng::Rigidbody* part : s->RagdollRigidbodies()) EXPECT_NEAR(part->GetVelocity().z, 1.0f, 1e-4f);
}

TEST_F(SkittleTest, ActivationGreysTheWholeCharacterOnce) {
  level::Skittle* s = Make();
  // A bystander from the same template, which must keep its colour when the first is greyed.
  level::Skittle* other = Make({2, 0, 0});
  s->SetIsActivate(true);
  EXPECT_FLOAT_EQ(s->headMeshRenderer->GetMaterial()->GetFloat("_Grayscale"), 1.0f);
  EXPECT_FLOAT_EQ(s->characterMeshRenderer->GetMaterial()->GetFloat("_Grayscale"), 1.0f);
  for (const eng::Ref<eng::MeshRenderer>& limb : s->limbRenderers) EXPECT_FLOAT_EQ(limb->GetSharedMaterial()->GetFloat("_Grayscale"), 1.0f);
  EXPECT_FLOAT_EQ(other->characterMeshRenderer->GetSharedMaterial()->GetFloat("_Grayscale", 0.0f), 0.0f)
      << "the shared skin material stays in colour";
  // A running animator would fight physics over the pose, and the standing collider would get in
  // the way of the falling parts.
  EXPECT_FALSE(s->animator->IsEnabled());
  EXPECT_FALSE(s->idleCollider->IsEnabled());
  StepSeconds(1.0f);
  EXPECT_LT(s->RagdollRigidbodies().front()->transform->GetPosition().y, 0.9f) << "the ragdoll falls to the floor";
}

TEST_F(SkittleTest, StandingOnlyItsRootIsSimulatedAndTheRagdollStartsFromTheAnimatedPose) {
  eng::PhysicsWorld* physics = eng::PhysicsWorld::Find();
  ASSERT_TRUE(physics);
  Step(1);
  // The floor and the ball are in this count as well, so the later checks compare differences
  // only.
  const size_t before = physics->SimulatedObjectCount();
  level::Skittle* culled = nullptr;
  level::Skittle* animated = nullptr;
  {
    eng::BuildScope scope;
    eng::GameObject* a = content::CreateSkittle(nullptr);
    a->transform.SetPosition({-2, 0, 0});
    eng::GameObject* b = content::CreateSkittle(nullptr);
    b->transform.SetPosition({2, 0, 0});
    culled = a->GetComponent<level::Skittle>();
    animated = b->GetComponent<level::Skittle>();
  }
  // The culling mode is the only setting that differs between the two. Equal poses after
  // activation therefore mean that the knocked skittle's pose was brought up to date first, even
  // if it was not animated while standing.
  animated->animator->cullingMode = eng::AnimatorCullingMode::ALWAYS_ANIMATE;
  Step(1);
  EXPECT_EQ(physics->SimulatedObjectCount(), before + 2) << "one body each: the parts wait outside";
  for (level::Skittle* s : {culled, animated}) s->SetAnimations(4, 0);  // the bounce: big moves
  StepSeconds(0.7f);
  for (level::Skittle* s : {culled, animated}) s->SetIsActivate(true);
  const auto culledParts = culled->RagdollRigidbodies(), animatedParts = animated->RagdollRigidbodies();
  ASSERT_EQ(culledParts.size(), animatedParts.size());
  for (size_t i = 0; i < culledParts.size(); ++i) {
    SCOPED_TRACE(culledParts[i]->gameObject->name);
    // Compared exactly, without tolerance: both started the same animation in the same step and
    // must give the same pose.
    EXPECT_EQ(culledParts[i]->transform->GetLocalPosition(), animatedParts[i]->transform->GetLocalPosition());
    EXPECT_EQ(culledParts[i]->transform->GetLocalRotation(), animatedParts[i]->transform->GetLocalRotation());
  }
  Step(1);
  // Two skittles of six parts make 12. It would be 14 if the two roots stayed in the simulation.
  EXPECT_EQ(physics->SimulatedObjectCount(), before + 12) << "knocked down, the parts take the roots' place";
  StepSeconds(2.0f);
  for (level::Skittle* s : {culled, animated}) {
    const auto parts = s->RagdollRigidbodies();
    // Measured from the first part of the same skittle, so the ragdoll may slide or roll as a
    // whole.
    for (eng::Rigidbody* part : parts)
      EXPECT_LT(glm::distance(part->transform->GetPosition(), parts.front()->transform->GetPosition()), 1.2f)
          << part->gameObject->name << ": the joints hold it to the body";
  }
}

TEST_F(SkittleTest, APartDestroyedOnItsOwnReadsAsNoneAndTheRestStillFalls) {
  level::Skittle* s = Make();
  ASSERT_EQ(s->limbRenderers.size(), 4u);
  eng::Destroy(s->limbRenderers[0]->gameObject);  // an arm, with its collider and rigid body
  // The limb is gone after this step, while its entry stays in the list as an empty reference.
  Step(1);
  EXPECT_FALSE(s->limbRenderers[0]) << "a destroyed limb reads as none";
  // Six parts less the destroyed arm; the list leaves it out instead of returning a null.
  EXPECT_EQ(s->RagdollRigidbodies().size(), 5u);
  s->SetIsActivate(true);
  EXPECT_TRUE(s->IsActivate());
  for (eng::Rigidbody* part : s->RagdollRigidbodies()) EXPECT_FALSE(part->isKinematic);
  // Starts at 1 because entry 0 no longer points to a renderer.
  for (size_t i = 1; i < s->limbRenderers.size(); ++i)
    EXPECT_FLOAT_EQ(s->limbRenderers[i]->GetSharedMaterial()->GetFloat("_Grayscale"), 1.0f);
  // Nothing is checked afterwards: the simulation only has to run on with one arm missing.
  StepSeconds(0.5f);
}

TEST_F(SkittleTest, TheBallTakesAKeyOnce) {
  eng::GameObject* go = nullptr;
  {
    eng::BuildScope scope;
    go = content::CreateKey(nullptr);
    go->transform.SetPosition({0.0f, content::KEY_HEIGHT, 2.0f});
    // Wired before the first step; the count is read back further down through
    // LevelManager::Instance().
    go->GetComponent<level::Key>()->levelManager = eng::GameObject::Create("Flow")->AddComponent<level::LevelManager>();
  }
  Step(1);
  level::Key* key = go->GetComponent<level::Key>();
  // Tells whether the object still exists once the raw pointers can no longer be used.
  eng::Ref<eng::GameObject> ref(go);
  // A collider on an object without a MoveController, which must not take the key.
  auto* stranger = eng::GameObject::Create("Stranger")->AddComponent<eng::BoxCollider>();
  key->OnTriggerEnter(stranger);
  EXPECT_FALSE(key->IsTaken());
  key->OnTriggerEnter(ballCollider);
  // A second touch must add nothing: the saved count, the level's count and the event list each
  // show one key.
  key->OnTriggerEnter(ballCollider);
  EXPECT_TRUE(key->IsTaken());
  EXPECT_EQ(Lumo::Save::SaveManager::GetKey("CountKeys", 0), 1);
  EXPECT_EQ(level::LevelManager::Instance()->CurrentCountKeys(), 1);
  EXPECT_FALSE(go->GetComponent<eng::BoxCollider>()->IsEnabled());
  EXPECT_EQ(Events(), (std::vector<std::string>{"Key Index=0"}));
  // At 1.5 s the model has shrunk away but the object is still there; 0.7 s more makes 2.2 s, past
  // its removal.
  StepSeconds(1.5f);
  ASSERT_TRUE(ref);
  EXPECT_LT(key->view->transform.GetLocalScale().x, 0.01f);
  StepSeconds(0.7f);
  EXPECT_FALSE(ref) << "gone 2 s after being taken";
}

TEST_F(SkittleTest, AKeyBobsAndSpinsWhileWaiting) {
  eng::GameObject* go = nullptr;
  {
    eng::BuildScope scope;
    go = content::CreateKey(nullptr);
  }
  level::Key* key = go->GetComponent<level::Key>();
  Step(1);
  float highest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Step(1);
    // Keeping the peak over the whole run means the test need not know when the bob reaches its
    // top.
    highest = std::max(highest, key->view->transform.GetLocalPosition().y);
  }
  EXPECT_NEAR(highest, 0.2f, 0.01f);
  StepSeconds(0.5f);  // 2.5 s in: a quarter turn past the first loop
  // The 8 degrees leave room for the single steps taken before the timed part.
  EXPECT_NEAR(key->view->transform.GetLocalEulerAngles().y, 90.0f, 8.0f);
}

TEST_F(SkittleTest, AKeyWhoseModelIsGoneIsStillTakenAndRemoved) {
  eng::GameObject* go = nullptr;
  {
    eng::BuildScope scope;
    go = content::CreateKey(nullptr);
    go->GetComponent<level::Key>()->levelManager = eng::GameObject::Create("Flow")->AddComponent<level::LevelManager>();
  }
  Step(1);
  level::Key* key = go->GetComponent<level::Key>();
  // Only the model goes; the key's own object and collider stay and can still be touched.
  eng::Destroy(key->view.Get());
  Step(1);
  EXPECT_FALSE(key->view);
  eng::Ref<eng::GameObject> ref(go);
  key->OnTriggerEnter(ballCollider);
  EXPECT_TRUE(key->IsTaken());
  // 1.1 s is just past this shorter wait and well before the 2 s of a key that has its model.
  StepSeconds(1.1f);
  EXPECT_FALSE(ref) << "without its model the key goes after 1 s";
}

}  // namespace
