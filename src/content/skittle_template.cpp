/*
 * Builds a standing character from six sibling parts under one root, with procedural idle and win
 * animations and a ragdoll that starts switched off. CreateSkittle makes the root, the body, then
 * the head and limbs jointed to it, and last wires up the Animator and the level::Skittle
 * component. Part meshes and the animator controller are built on first use and shared by all
 * skittles. Each clip turns its phase into a Pose, which Write applies by part name, so the names
 * there and in CreateSkittle must match. Both start from Rest, so the built and animated stances
 * agree.
 */
#include "content/skittle_template.h"

#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "ball/move_controller.h"
#include "content/character_skins.h"
#include "content/props.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"
#include "level/ragdoll_bounds.h"
#include "level/skittle.h"

namespace content {
namespace {
using eng::Color;

// ---- tuning (world units; the character is SKITTLE_HEIGHT = 2 tall) ----------------------------
constexpr float BODY_RADIUS = 0.34f, BODY_HEIGHT = 0.9f;
const glm::vec3 BODY_AT(0.0f, 0.98f, 0.0f);  // centre
const glm::vec3 NECK_AT(0.0f, 1.42f, 0.0f);
constexpr float ARM_RADIUS = 0.095f, ARM_LENGTH = 0.52f;
const glm::vec3 SHOULDER_AT(0.37f, 1.24f, 0.0f);  // mirrored for the left arm
constexpr float LEG_RADIUS = 0.12f, LEG_LENGTH = 0.56f;
const glm::vec3 HIP_AT(0.15f, LEG_LENGTH, 0.0f);  // the shoes touch the floor
constexpr float PART_MASS = 0.3f;
const glm::vec3 IDLE_BOX(0.8f, SKITTLE_HEIGHT, 0.7f);
const Color SHOE = Color::Hex(0x3A3A4A);
const Color BELLY = Color::Hex(0xFFF6E8);

struct Meshes {
  std::shared_ptr<eng::Mesh> body, arm, leg;
};

const Meshes& PartMeshes() {
  static const Meshes m = [] {
    Meshes out;
    eng::Meshes::MeshBuilder body;
    // White vertex colours leave the material's colour as it is, so the skin shows on body and
    // limbs while belly and shoes add their own tint.
    body.Append(*eng::Meshes::Capsule(BODY_RADIUS, BODY_HEIGHT, 24, 12), glm::mat4(1.0f), Color::White());
    // A lighter belly and two buttons on the front.
    body.Append(*eng::Meshes::Sphere(0.24f, 20, 12), Place({0, -0.06f, 0.16f}, {0, 0, 0}, {1, 1.2f, 0.8f}), BELLY);
    for (float y : {0.02f, -0.14f})
      body.Append(*eng::Meshes::Sphere(0.03f, 8, 6), Place({0, y, 0.355f}), SHOE);
    out.body = body.Build("SkittleBody");
    // Limbs hang from their joint: the mesh runs down from the origin.
    eng::Meshes::MeshBuilder arm;
    // The middle lies at -0.26 + 0.095 = -0.165, one radius higher than half the arm's length
    // below the joint; armCentre in CreateSkittle repeats this sum for the collider.
    arm.Append(*eng::Meshes::Capsule(ARM_RADIUS, ARM_LENGTH, 14, 6), Place({0, -ARM_LENGTH * 0.5f + ARM_RADIUS, 0}),
               Color::White());
    arm.Append(*eng::Meshes::Sphere(0.11f, 14, 8), Place({0, -ARM_LENGTH + 0.08f, 0}), BELLY);
    out.arm = arm.Build("SkittleArm");
    eng::Meshes::MeshBuilder leg;
    leg.Append(*eng::Meshes::Capsule(LEG_RADIUS, LEG_LENGTH, 14, 6), Place({0, -LEG_LENGTH * 0.5f, 0}), Color::White());
    // The shoe is 0.13 tall and centred 0.065 above the leg's end, so its sole is 0.56 below the
    // joint, exactly the hip's height.
    leg.Append(*eng::Meshes::RoundedBox({0.24f, 0.13f, 0.34f}, 0.06f, 2), Place({0, -LEG_LENGTH + 0.065f, 0.05f}), SHOE);
    out.leg = leg.Build("SkittleLeg");
    return out;
  }();
  return m;
}

// ---- animation -----------------------------------------------------------------------------
// Every clip writes the whole rest pose first, then its own motion on top.
struct Rest {
  glm::vec3 body = BODY_AT, neck = NECK_AT;
  glm::vec3 armL{-SHOULDER_AT.x, SHOULDER_AT.y, 0}, armR = SHOULDER_AT;
  glm::vec3 legL{-HIP_AT.x, HIP_AT.y, 0}, legR = HIP_AT;
};

// Angles and offsets on top of Rest. A positive z angle swings the right arm outward and up, a
// negative one the left, so mirrored motion needs opposite signs.
struct Pose {
  float lift = 0.0f;                 // whole character up
  glm::vec3 body{0.0f}, head{0.0f};  // Euler degrees
  float bodyStretch = 1.0f;          // y scale of the body
  glm::vec3 armL{0, 0, -8}, armR{0, 0, 8};
  glm::vec3 legL{0.0f}, legR{0.0f};
};

// The parts are siblings, so nothing inherits the body's motion: this adds the lift to each part
// and the body's turn to head and arms. The legs take only the lift and stay upright while the
// body leans.
void Write(eng::AnimatorPose& _p, const Pose& _s) {
  const Rest r;
  const glm::vec3 up(0.0f, _s.lift, 0.0f);
  const glm::quat bodyRot = eng::EulerToQuat(_s.body);
  // Head and arms ride on the body's lean, about the body's centre.
  auto onBody = [&](const glm::vec3& _at) { return r.body + up + bodyRot * ((_at - r.body) * glm::vec3(1, _s.bodyStretch, 1)); };
  _p.SetLocalPosition("Body", r.body + up);
  _p.SetLocalEulerAngles("Body", _s.body);
  // Width and depth shrink by the root of the stretch, so the volume stays the same: at 1.035 they
  // are 0.983.
  _p.SetLocalScale("Body", glm::vec3(1.0f / std::sqrt(_s.bodyStretch), _s.bodyStretch, 1.0f / std::sqrt(_s.bodyStretch)));
  // The neck follows the stretch: at 1.035 its 0.44 above the body's centre becomes 0.455, so the
  // head doesn't sink into the body.
  _p.SetLocalPosition("Head", onBody(r.neck));
  _p.SetLocalRotation("Head", bodyRot * eng::EulerToQuat(_s.head));
  _p.SetLocalPosition("ArmL", onBody(r.armL));
  _p.SetLocalRotation("ArmL", bodyRot * eng::EulerToQuat(_s.armL));
  _p.SetLocalPosition("ArmR", onBody(r.armR));
  _p.SetLocalRotation("ArmR", bodyRot * eng::EulerToQuat(_s.armR));
  _p.SetLocalPosition("LegL", r.legL + up);
  _p.SetLocalEulerAngles("LegL", _s.legL);
  _p.SetLocalPosition("LegR", r.legR + up);
  _p.SetLocalEulerAngles("LegR", _s.legR);
}

using PoseAt = Pose (*)(float _phase);  // _phase: 0..2 pi over one loop

// Like the other pose functions, this depends on its phase alone and uses sines of whole multiples
// of it, so the end of a loop meets its start.
Pose Breathe(float _a) {
  Pose p;
  p.bodyStretch = 1.0f + 0.035f * std::sin(_a);
  p.head = {4.0f * std::sin(_a + 0.6f), 0, 0};
  p.armL.z = -8 - 3 * std::sin(_a);
  p.armR.z = 8 + 3 * std::sin(_a);
  return p;
}
Pose Sway(float _a) {
  Pose p;
  p.body = {0, 0, 5.0f * std::sin(_a)};
  p.head = {0, 0, -3.0f * std::sin(_a)};
  p.armL.x = 10.0f * std::sin(_a);
  p.armR.x = -10.0f * std::sin(_a);
  return p;
}
Pose LookAround(float _a) {
  Pose p;
  p.head = {-5.0f, 30.0f * std::sin(_a), 6.0f * std::sin(2 * _a)};
  p.bodyStretch = 1.0f + 0.02f * std::sin(2 * _a);
  return p;
}
Pose Wave(float _a) {
  Pose p;
  p.armR = {0, 0, 150.0f + 20.0f * std::sin(2 * _a)};
  p.head = {0, 0, -6.0f};
  p.body = {0, 0, -3.0f};
  return p;
}
Pose Bounce(float _a) {
  Pose p;
  // The absolute value makes two hops per loop, each with a sharp turn at the floor, where a plain
  // sine would sink below it.
  float hop = std::abs(std::sin(_a));
  p.lift = 0.08f * hop;
  p.bodyStretch = 0.96f + 0.07f * hop;
  p.armL.z = -15 - 15 * hop;
  p.armR.z = 15 + 15 * hop;
  return p;
}
Pose Jump(float _a) {
  Pose p;
  float hop = std::abs(std::sin(_a));
  p.lift = 0.45f * hop;
  p.armL = {0, 0, -160.0f + 15 * std::sin(2 * _a)};
  p.armR = {0, 0, 160.0f - 15 * std::sin(2 * _a)};
  p.legL.x = -15 * hop;
  p.legR.x = 15 * hop;
  p.head = {-10.0f * hop, 0, 0};
  return p;
}
Pose Dance(float _a) {
  Pose p;
  p.body = {0, 25.0f * std::sin(_a), 8.0f * std::sin(2 * _a)};
  p.lift = 0.06f * std::abs(std::sin(2 * _a));
  p.armL = {0, 0, -110.0f - 40.0f * std::sin(2 * _a)};
  // The swing has the same sign as the left arm's, so the arms alternate: while the left is at
  // -150 the right is at 70.
  p.armR = {0, 0, 110.0f - 40.0f * std::sin(2 * _a)};
  p.head = {0, 0, -10.0f * std::sin(2 * _a)};
  return p;
}

std::shared_ptr<eng::AnimatorClip> Clip(const char* _name, float _seconds, PoseAt _pose) {
  auto clip = std::make_shared<eng::AnimatorClip>(_name, _seconds, true, [_pose](eng::AnimatorPose& _p, float _t) {
    // The clip hands over the share of the loop done: 0.25 becomes a phase of pi / 2, the peak of
    // a sine.
    Write(_p, _pose(_t * glm::two_pi<float>()));
  });
  clip->cacheSamples = true;  // a level's skittles spawn together, in one variant: one sample a frame
  return clip;
}

std::shared_ptr<eng::AnimatorController> Controller() {
  static const std::shared_ptr<eng::AnimatorController> c = [] {
    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->AddInt("indexIdle").AddInt("indexWin").AddTrigger("win");
    // The spawner sets the variant before the first tick, so the entry state only hands over.
    ctl->AddState("Entry", nullptr);
    // The place in this table is the value of "indexIdle", and idleSeconds runs in the same order;
    // an index that matches no entry leaves the animator in Entry until a win.
    const std::pair<const char*, PoseAt> idles[SKITTLE_IDLE_VARIANTS] = {
        {"Breathe", Breathe}, {"Sway", Sway}, {"LookAround", LookAround}, {"Wave", Wave}, {"Bounce", Bounce}};
    const float idleSeconds[SKITTLE_IDLE_VARIANTS] = {2.2f, 2.6f, 3.2f, 1.6f, 0.9f};
    for (int i = 0; i < SKITTLE_IDLE_VARIANTS; ++i) {
      ctl->AddState(idles[i].first, Clip(idles[i].first, idleSeconds[i], idles[i].second));
      ctl->AddTransition("Entry", idles[i].first).When("indexIdle", eng::AnimatorConditionMode::EQUALS, static_cast<float>(i));
    }
    const std::pair<const char*, PoseAt> wins[SKITTLE_WIN_VARIANTS] = {{"Jump", Jump}, {"Dance", Dance}};
    for (int i = 0; i < SKITTLE_WIN_VARIANTS; ++i) {
      ctl->AddState(wins[i].first, Clip(wins[i].first, 0.8f + 0.3f * static_cast<float>(i), wins[i].second));
      // A win can cut into whatever plays, but needs both the trigger and a matching index, so
      // "indexWin" has to be set by the time the trigger fires.
      ctl->AddTransitionFromEveryState(wins[i].first)
          .OnTrigger("win")
          .When("indexWin", eng::AnimatorConditionMode::EQUALS, static_cast<float>(i))
          .Duration(0.15f);
    }
    return ctl;
  }();
  return c;
}

eng::GameObject* Part(const char* _name, eng::Transform* _root, const glm::vec3& _at, std::shared_ptr<eng::Mesh> _mesh,
                      std::shared_ptr<eng::Material> _material) {
  eng::GameObject* go = Prop(_name, _root, _at, std::move(_mesh), std::move(_material));
  go->layer = level::ragdoll_bounds::RagdollLayer();  // the only layer the play area's invisible box stops
  auto* body = go->AddComponent<eng::Rigidbody>();
  body->mass = PART_MASS;
  body->isKinematic = true;
  body->angularDrag = 0.5f;
  body->SetEnabled(false);  // out of the simulation while the skittle stands
  return go;
}

// Returns the collider as its own type so the caller can set its shape. It starts disabled, so the
// root's idle box does the colliding while the skittle stands.
template <typename C>
C* PartCollider(eng::GameObject* _part) {
  C* c = _part->AddComponent<C>();
  c->SetEnabled(false);
  return c;
}

// Ties a part to the body with a round cone, `_swing` being the limit both ways, around `_axis`:
// up for the head, down along the limb for arms and legs.
void Joint(eng::GameObject* _part, eng::Rigidbody* _body, const glm::vec3& _axis, float _swing) {
  auto* j = _part->AddComponent<eng::ConeTwistJoint>();
  j->connectedBody = _body;
  j->axis = _axis;
  j->swing1Limit = _swing;
  j->swing2Limit = _swing;
  j->twistLimit = 25.0f;
  j->SetEnabled(false);
}
}  // namespace

eng::GameObject* CreateSkittle(eng::Transform* _parent) {
  const level::ItemCharacter& skin = *CharacterSkins().front();
  const Meshes& meshes = PartMeshes();
  auto material = skin.defaultMaterial;

  eng::GameObject* root = eng::GameObject::Create("Skittle", _parent);
  root->tag = ball::MoveController::SKITTLE_TAG;
  auto* rig = root->AddComponent<eng::Rigidbody>();
  rig->mass = 1.0f;
  rig->angularDrag = 0.5f;
  auto* idle = root->AddComponent<eng::BoxCollider>();
  idle->size = IDLE_BOX;
  idle->center = glm::vec3(0.0f, SKITTLE_HEIGHT * 0.5f, 0.0f);

  eng::Transform* t = &root->transform;
  const Rest r;
  // The body comes first because each joint below needs its Rigidbody.
  eng::GameObject* body = Part("Body", t, r.body, meshes.body, material);
  auto* bodyCol = PartCollider<eng::CapsuleCollider>(body);
  bodyCol->radius = BODY_RADIUS;
  bodyCol->height = BODY_HEIGHT;
  eng::Rigidbody* bodyRig = body->GetComponent<eng::Rigidbody>();
  // Replaces the mass set by Part: 0.9 for the body against 0.3 for each other part, so the limbs
  // hang from something heavier.
  bodyRig->mass = PART_MASS * 3.0f;

  eng::GameObject* head = Part("Head", t, r.neck, skin.head, material);
  auto* headCol = PartCollider<eng::SphereCollider>(head);
  headCol->radius = 0.3f;
  headCol->center = glm::vec3(0.0f, 0.24f, 0.0f);
  Joint(head, bodyRig, {0, 1, 0}, 35.0f);

  std::vector<eng::Collider*> parts = {bodyCol, headCol};
  std::vector<eng::MeshRenderer*> limbs;
  auto limb = [&](const char* _name, const glm::vec3& _at, std::shared_ptr<eng::Mesh> _mesh, float _radius, float _length,
                  float _centre, float _swing) {
    eng::GameObject* go = Part(_name, t, _at, std::move(_mesh), material);
    auto* c = PartCollider<eng::CapsuleCollider>(go);
    c->radius = _radius;
    c->height = _length;
    c->center = glm::vec3(0.0f, _centre, 0.0f);
    Joint(go, bodyRig, {0, -1, 0}, _swing);
    parts.push_back(c);
    limbs.push_back(go->GetComponent<eng::MeshRenderer>());
  };
  // Colliders sit where the limb meshes hang (see PartMeshes).
  const float armCentre = -ARM_LENGTH * 0.5f + ARM_RADIUS, legCentre = -LEG_LENGTH * 0.5f;
  limb("ArmL", r.armL, meshes.arm, ARM_RADIUS, ARM_LENGTH, armCentre, 80.0f);
  limb("ArmR", r.armR, meshes.arm, ARM_RADIUS, ARM_LENGTH, armCentre, 80.0f);
  limb("LegL", r.legL, meshes.leg, LEG_RADIUS, LEG_LENGTH, legCentre, 45.0f);
  limb("LegR", r.legR, meshes.leg, LEG_RADIUS, LEG_LENGTH, legCentre, 45.0f);

  auto* animator = root->AddComponent<eng::Animator>();
  animator->SetController(Controller());
  // Nobody reads the parts while it stands but the renderer; the knock-down takes them over from
  // the pose of the last tick all the same (a disabled animator applies it).
  animator->cullingMode = eng::AnimatorCullingMode::CULL_UPDATE_TRANSFORMS;

  auto* skittle = root->AddComponent<level::Skittle>();
  skittle->headMeshFilter = head->GetComponent<eng::MeshFilter>();
  skittle->headMeshRenderer = head->GetComponent<eng::MeshRenderer>();
  skittle->characterMeshRenderer = body->GetComponent<eng::MeshRenderer>();
  skittle->limbRenderers.assign(limbs.begin(), limbs.end());
  skittle->idleCollider = idle;
  // Colliders are enough to reach the rest of the ragdoll: each part's Rigidbody, and its joint if
  // it has one, sits on the same object.
  skittle->ragdollColliders.assign(parts.begin(), parts.end());
  skittle->animator = animator;
  return root;
}

}  // namespace content
