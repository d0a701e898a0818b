/*
 * Builds the treasure boxes, their stage and opening burst, and the clips that move them. Meshes,
 * materials and both animator controllers are made once on first use and shared by all boxes, so
 * changing one of them at run time shows on every box. In each box the body's animator drives the
 * body and its lid, while the prize stand inside has an animator of its own. The clips find their
 * targets by child name and write local transforms, so the hierarchy built in CreateLootBox and
 * the paths in the controllers must change together.
 */
#include "content/loot_box_models.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/props.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace content {
namespace {
using eng::Color;
namespace M = eng::Meshes;

const Color WOOD = Color::Hex(0xC8602E);
const Color WOOD_DARK = Color::Hex(0x8E3F1C);
const Color METAL = Color::Hex(0xF4BE3A);
const Color LOCK = Color::Hex(0xFFE07A);
const Color COIN = Color::Hex(0xFFC933);
const Color GLOW = Color::Hex(0xFFE9A0);
const Color STAGE = Color::Hex(0x5B3FB0);
// The pedestal the grid of boxes stands on, its top at y = 0.
const glm::vec3 STAGE_SIZE(4.4f, 0.4f, 4.6f);
const Color SPARKS[] = {Color::Hex(0xFFF2A8), Color::Hex(0xFFD23F), Color::White()};
const Color BURST[] = {Color::Hex(0xFF5D73), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D9DE0),
                       Color::White()};

// The body: 0.9 wide, 0.55 high, 0.65 deep, standing on y = 0; the lid hinges on its back top edge.
constexpr float W = 0.9f, H = 0.55f, D = 0.65f;
// A closed box is H + LID_H = 0.79 high.
constexpr float LID_H = 0.24f;
const glm::vec3 HINGE(0.0f, H, -D * 0.5f);
constexpr float LID_OPEN_DEGREES = -115.0f;  // about X: the front edge swings up and back

// Body, lid and coins share the one lit material: each piece gets its colour when it is appended
// to the mesh, so the material's main colour stays white.
struct BoxLook {
  std::shared_ptr<eng::Mesh> body, lid, coins, glow, stage;
  std::shared_ptr<eng::Material> lit, glowMaterial, stageMaterial;
};

const BoxLook& Look() {
  static const BoxLook look = [] {
    BoxLook l;
    {
      M::MeshBuilder b;
      b.Append(*M::RoundedBox({W, H, D}, 0.04f, 2), Place({0, H * 0.5f, 0}), WOOD);
      // The slab's top is at 0.53 + 0.025 = 0.555, just above the body's 0.55, so the dark face is
      // not hidden inside the wood. Its inset leaves a wooden rim 0.05 wide.
      b.Append(*M::Box({W - 0.1f, 0.05f, D - 0.1f}), Place({0, H - 0.02f, 0}), WOOD_DARK);  // the dark inside
      for (float x : {-0.3f, 0.3f}) b.Append(*M::RoundedBox({0.09f, H + 0.02f, D + 0.03f}, 0.02f, 1), Place({x, H * 0.5f, 0}), METAL);
      b.Append(*M::RoundedBox({W + 0.03f, 0.07f, D + 0.03f}, 0.02f, 1), Place({0, 0.05f, 0}), METAL);
      b.Append(*M::RoundedBox({0.2f, 0.22f, 0.07f}, 0.03f, 2), Place({0, H - 0.1f, D * 0.5f + 0.02f}), LOCK);
      b.Append(*M::Cylinder(0.025f, 0.04f, 12), Place({0, H - 0.12f, D * 0.5f + 0.06f}, {90, 0, 0}), WOOD_DARK);  // keyhole
      l.body = b.Build("LootBoxBody");
    }
    {
      // Relative to the hinge: the lid reaches forward along +Z.
      M::MeshBuilder b;
      // The mesh starts at the hinge, so turning the Lid object swings it about the back edge.
      // Closed, its centre lands at z = -0.325 + 0.325 = 0, right over the body.
      b.Append(*M::RoundedBox({W + 0.04f, LID_H, D + 0.04f}, 0.08f, 3), Place({0, LID_H * 0.5f, D * 0.5f}), WOOD);
      // The same x as the body's bands, so the metal lines up when the lid is shut.
      for (float x : {-0.3f, 0.3f})
        b.Append(*M::RoundedBox({0.1f, LID_H + 0.03f, D + 0.07f}, 0.03f, 1), Place({x, LID_H * 0.5f, D * 0.5f}), METAL);
      // Closed, this spans y 0.51 to 0.63 in the box's space and overlaps the top of the lock,
      // which ends at 0.56.
      b.Append(*M::RoundedBox({0.16f, 0.12f, 0.06f}, 0.02f, 1), Place({0, 0.02f, D + 0.04f}), LOCK);  // the hasp
      l.lid = b.Build("LootBoxLid");
    }
    {
      M::MeshBuilder b;
      auto coin = M::Cylinder(0.11f, 0.035f, 20);
      const glm::vec3 heap[] = {{-0.2f, 0.0f, -0.1f}, {0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.08f}, {-0.1f, 0.04f, 0.12f},
                                {0.12f, 0.05f, -0.1f}, {0.02f, 0.09f, 0.05f}, {-0.16f, 0.08f, -0.02f}, {0.18f, 0.1f, 0.0f},
                                {0.0f, 0.14f, -0.06f}};
      // The tilts follow from the index, so the heap looks scattered yet is the same in every box:
      // coin 0 gets (-40, 0, -30) degrees, coin 8 gets (96, 320, 58).
      for (size_t i = 0; i < std::size(heap); ++i)
        b.Append(*coin, Place(heap[i], {i * 17.0f - 40.0f, i * 40.0f, i * 11.0f - 30.0f}), COIN);
      l.coins = b.Build("LootBoxCoins");
    }
    l.glow = M::Cylinder(0.5f, 0.01f, 32);
    l.stage = M::RoundedBox({STAGE_SIZE.x, STAGE_SIZE.y, STAGE_SIZE.z}, 0.18f, 3);
    l.lit = LitMaterial("LootBox", Color::White(), Color::Hex(0xFFE9A0));
    l.lit->SetFloat("_Specular", 0.5f);
    l.lit->SetFloat("_Glossiness", 30.0f);
    l.glowMaterial = LitMaterial("LootBoxGlow", Color(GLOW.r, GLOW.g, GLOW.b, 0.4f));
    // Additive blending brightens what lies behind the disc instead of covering it.
    l.glowMaterial->blend = eng::BlendMode::ADDITIVE;
    l.glowMaterial->SetFloat("_Emission", 1.0f);
    l.stageMaterial = LitMaterial("ChestStage", STAGE);
    l.stageMaterial->SetFloat("_Specular", 0.05f);
    return l;
  }();
  return look;
}

eng::ParticleSystem* Sparkles(eng::Transform* _parent) {
  eng::GameObject* go = eng::GameObject::Create("EffectGold", _parent);
  go->transform.SetLocalPosition({0, H + 0.2f, 0});
  auto* p = go->AddComponent<eng::ParticleSystem>();
  p->burstCount = 28;
  p->startLifetime = {0.5f, 1.0f};
  p->startSpeed = {0.8f, 2.2f};
  p->startSize = {0.05f, 0.12f};
  p->sizeAtEnd = 0.2f;
  p->gravity = {0.0f, -1.5f, 0.0f};
  p->drag = 1.5f;
  p->shapeRadius = 0.25f;
  p->startColors.assign(std::begin(SPARKS), std::end(SPARKS));
  p->colorOverLifetime = eng::Gradient::Fade(Color::White(), 1.0f, 0.0f);
  return p;
}
}  // namespace

// The box's clips overwrite its local position, rotation and scale, so a box is placed by moving
// the holder, never the box itself. The layer is set at the very end because a child added
// afterwards would miss it.
LootBoxModel CreateLootBox(eng::Transform* _parent, int _layer) {
  const BoxLook& look = Look();
  LootBoxModel m;
  m.holder = eng::GameObject::Create("LootBoxHolder", _parent);
  m.box = eng::GameObject::Create("LootBox", &m.holder->transform);
  AddMesh(m.box, look.body, look.lit);
  // The clips in LootBoxController address this child by the name "Lid"; renaming it here alone
  // would leave the lid still.
  eng::GameObject* lid = eng::GameObject::Create("Lid", &m.box->transform);
  lid->transform.SetLocalPosition(HINGE);
  AddMesh(lid, look.lid, look.lit);
  // Covers the closed box with a margin of 0.05 on each side: 0.89 high around y = 0.395, so from
  // -0.05 to 0.84. Being on the body, it follows the sway and squash but not the opening lid.
  auto* hit = m.box->AddComponent<eng::BoxCollider>();
  hit->size = {W + 0.1f, H + LID_H + 0.1f, D + 0.1f};
  hit->center = {0, (H + LID_H) * 0.5f, 0};

  m.gold = Prop("Gold", &m.box->transform, {0, H - 0.02f, 0}, look.coins, look.lit);
  m.gold->SetActive(false);
  // Stands upright behind the opening as a halo, and casts no shadow because it stands for light.
  m.glowGold = Prop("GlowGold", &m.box->transform, {0, H + 0.35f, -0.2f}, look.glow, look.glowMaterial);
  m.glowGold->transform.SetLocalEulerAngles({90, 0, 0});
  m.glowGold->GetComponent<eng::MeshRenderer>()->castShadows = false;
  m.glowGold->SetActive(false);
  m.effectGold = Sparkles(&m.box->transform);

  // The filter and renderer start without a mesh or material; whoever shows a skin prize fills
  // them in. As a child of the box, the stand also inherits the body's motion.
  m.domino = eng::GameObject::Create("Domino", &m.box->transform);
  m.domino->AddComponent<eng::MeshFilter>();
  m.domino->AddComponent<eng::MeshRenderer>();
  auto* prize = m.domino->AddComponent<eng::Animator>();
  prize->SetController(LootBoxPrizeController());
  prize->cullingMode = eng::AnimatorCullingMode::CULL_UPDATE_TRANSFORMS;  // no collider: only drawing reads it
  m.domino->SetActive(false);

  m.animator = m.box->AddComponent<eng::Animator>();
  m.animator->SetController(LootBoxController());
  // The boxes keep animating where nothing draws them: their colliders are in the one physics
  // world, and how Bullet sorts the moving bounds feeds into the arena's contact order.
  SetLayerRecursively(m.holder, _layer);
  return m;
}

eng::GameObject* CreateLootBoxBurst(eng::Transform* _parent) {
  eng::GameObject* go = eng::GameObject::Create("LootBoxBurst", _parent);
  auto* p = go->AddComponent<eng::ParticleSystem>();
  p->shape = eng::ParticleShape::CONE;
  p->coneAngle = 55.0f;
  p->look = eng::ParticleLook::SQUARE;
  p->burstCount = 45;
  p->startLifetime = {0.6f, 1.1f};
  p->startSpeed = {2.5f, 5.0f};
  p->startSize = {0.06f, 0.14f};
  // The range spans zero, so the squares tumble both ways.
  p->angularVelocity = {-540.0f, 540.0f};
  p->gravity = {0.0f, -6.0f, 0.0f};
  p->drag = 1.5f;
  p->shapeRadius = 0.3f;
  p->startColors.assign(std::begin(BURST), std::end(BURST));
  p->colorOverLifetime = eng::Gradient::Fade(Color::White(), 1.0f, 0.0f);
  // World angles, so a turned parent does not tilt the cone, and set before Play so the burst
  // starts with them.
  go->transform.SetEulerAngles({-90, 0, 0});  // the cone opens upwards
  p->Play();
  return go;
}

// Lowering the slab by half its 0.4 height brings its top level with the parent's origin, where a
// box's bottom rests.
eng::GameObject* CreateChestStage(eng::Transform* _parent, int _layer) {
  eng::GameObject* stage = Prop("ChestStage", _parent, {0, -STAGE_SIZE.y * 0.5f, 0}, Look().stage, Look().stageMaterial);
  SetLayerRecursively(stage, _layer);
  return stage;
}

// Clip functions receive time as a fraction of the clip, 0 to 1, whereas clip lengths and the
// event time are in seconds. Idle and Open write the same four values, so neither leaves a trace
// of its pose in the other.
std::shared_ptr<eng::AnimatorController> LootBoxController() {
  static const std::shared_ptr<eng::AnimatorController> controller = [] {
    constexpr float TWO_PI = glm::two_pi<float>();
    auto idle = std::make_shared<eng::AnimatorClip>("Idle", 1.6f, true, [](eng::AnimatorPose& _p, float _t) {
      float s = std::sin(_t * TWO_PI);
      // The bob runs from 0 to 0.08 and never goes negative, which would sink the box into the
      // stage. The roll below is shifted by 0.8 radians so that the two do not peak together.
      _p.SetLocalPosition("", {0.0f, 0.04f * (s + 1.0f), 0.0f});
      _p.SetLocalEulerAngles("", {0.0f, 0.0f, 3.0f * std::sin(_t * TWO_PI + 0.8f)});
      _p.SetLocalScale("", glm::vec3(1.0f));
      // The max drops the negative half of the sine, which would push the lid into the body. What
      // remains is two small lifts of 4 degrees per cycle, at _t = 0.125 and 0.625.
      _p.SetLocalEulerAngles("Lid", {-4.0f * std::max(0.0f, std::sin(_t * TWO_PI * 2.0f)), 0.0f, 0.0f});
    });
    // A squash as the lock gives, then the lid flies open and the body springs back.
    constexpr float LENGTH = 0.8f;
    auto open = std::make_shared<eng::AnimatorClip>("Open", LENGTH, false, [](eng::AnimatorPose& _p, float _t) {
      // Rises to 1 at _t = 0.3 and falls back to 0 by 0.55. At the peak the body is 1.08 wide and
      // deep but 0.88 high, which roughly keeps its volume.
      float squash = _t < 0.3f ? std::sin(_t / 0.3f * glm::half_pi<float>()) : std::max(0.0f, 1.0f - (_t - 0.3f) / 0.25f);
      _p.SetLocalPosition("", glm::vec3(0.0f));
      _p.SetLocalEulerAngles("", glm::vec3(0.0f));
      _p.SetLocalScale("", {1.0f + 0.08f * squash, 1.0f - 0.12f * squash, 1.0f + 0.08f * squash});
      // The lid moves only between _t = 0.38 and 0.73; the clamp holds it shut before and open
      // after.
      float u = std::clamp((_t - 0.38f) / 0.35f, 0.0f, 1.0f);
      float swing = 1.0f - (1.0f - u) * (1.0f - u);
      // Zero at both ends, so the lid still settles at exactly LID_OPEN_DEGREES. In between it
      // swings past: at u = 0.8 the sum is 0.96 + 0.07 = 1.03, about -118 degrees.
      float overshoot = std::sin(u * glm::pi<float>()) * 0.12f;
      _p.SetLocalEulerAngles("Lid", {LID_OPEN_DEGREES * (swing + overshoot), 0.0f, 0.0f});
    });
    // 0.35 s is _t = 0.4375 of the 0.8 s clip, when the lid has reached about -41 degrees.
    // Changing the length or the lid's timing shifts the reward against the motion.
    open->AddEvent(LOOT_BOX_REWARD_TIME, LOOT_BOX_REWARD_EVENT);
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddFloat("speedIdle", 1.0f).AddTrigger("idle").AddTrigger("show");
    c->AddState("Idle", idle).speedParameter = "speedIdle";
    c->AddState("Open", open);
    // Self transition lets a repeated "idle" restart the sway. It is also the only way out of
    // Open, which does not loop and has no exit of its own.
    c->AddTransitionFromEveryState("Idle").OnTrigger("idle").canTransitionToSelf = true;
    c->AddTransitionFromEveryState("Open").OnTrigger("show");
    return c;
  }();
  return controller;
}

// Drives the stand itself, hence the empty paths; heights are in the box's space. Show ends
// exactly where Spin begins, at height TOP, scale SIZE and a whole turn, so the change between
// them does not jump.
std::shared_ptr<eng::AnimatorController> LootBoxPrizeController() {
  static const std::shared_ptr<eng::AnimatorController> controller = [] {
    constexpr float TOP = 1.15f, SIZE = 0.55f;
    // Scale zero keeps an active stand invisible until "show" fires.
    auto hidden = std::make_shared<eng::AnimatorClip>("Hidden", 0.0f, false, [](eng::AnimatorPose& _p, float) {
      _p.SetLocalScale("", glm::vec3(0.0f));
    });
    auto rise = std::make_shared<eng::AnimatorClip>("Show", 0.5f, false, [](eng::AnimatorPose& _p, float _t) {
      // Eases out from y = 0.33, inside the body, to 1.15. Halfway, e = 0.75 and pop = 1.25,
      // giving y = 0.945, scale 0.516 and a turn of 270 degrees.
      float e = 1.0f - (1.0f - _t) * (1.0f - _t);
      float pop = 1.0f + std::sin(_t * glm::pi<float>()) * 0.25f;
      _p.SetLocalPosition("", {0.0f, H * 0.6f + (TOP - H * 0.6f) * e, 0.0f});
      _p.SetLocalScale("", glm::vec3(SIZE * e * pop));
      _p.SetLocalEulerAngles("", {0.0f, 360.0f * e, 0.0f});
    });
    auto spin = std::make_shared<eng::AnimatorClip>("Spin", 2.4f, true, [](eng::AnimatorPose& _p, float _t) {
      _p.SetLocalPosition("", {0.0f, TOP + 0.05f * std::sin(_t * glm::two_pi<float>()), 0.0f});
      _p.SetLocalScale("", glm::vec3(SIZE));
      _p.SetLocalEulerAngles("", {0.0f, 360.0f * _t, 0.0f});
    });
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddTrigger("show");
    c->AddState("Hidden", hidden);
    c->AddState("Show", rise);
    c->AddState("Spin", spin);
    c->AddTransitionFromEveryState("Show").OnTrigger("show").canTransitionToSelf = true;
    // Waits for the whole rise; leaving earlier would snap the scale and height to Spin's values.
    c->AddTransition("Show", "Spin").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

}  // namespace content
