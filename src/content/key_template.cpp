/*
 * Builds the key that the ball picks up: a trigger root carrying the game component, a view to
 * animate and a particle burst. The mesh and material are made on the first call and shared by
 * later keys, so a further key costs only its scene objects. CreateKey hands the view and the
 * burst to level::Key, which is added last, once both exist.
 */
#include "content/key_template.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/props.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"
#include "level/key.h"

namespace content {
namespace {
const eng::Color GOLD = eng::Color::Hex(0xFFC933);
const eng::Color SPARK = eng::Color::Hex(0xFFF2A8);
// The height is twice KEY_HEIGHT, so a box centred on a key placed 0.6 up reaches from the floor
// to 1.2.
const glm::vec3 TRIGGER_SIZE(1.0f, 1.2f, 1.0f);

struct KeyLook {
  std::shared_ptr<eng::Mesh> mesh;
  std::shared_ptr<eng::Material> material;
};

const KeyLook& Look() {
  static const KeyLook look = [] {
    // Upright in the x-y plane: a ring of beads for the bow, a shaft, two teeth.
    eng::Meshes::MeshBuilder b;
    auto bead = eng::Meshes::Sphere(0.075f, 12, 8);
    const float ring = 0.17f;
    for (int i = 0; i < 14; ++i) {
      // Steps of about 25.7 degrees on the 0.17 radius put neighbouring beads about 0.076 apart,
      // close enough to read as one ring.
      float a = glm::two_pi<float>() * static_cast<float>(i) / 14.0f;
      b.Append(*bead, Place({ring * std::cos(a), 0.2f + ring * std::sin(a), 0.0f}), eng::Color::White());
    }
    b.Append(*eng::Meshes::Capsule(0.06f, 0.62f, 12, 6), Place({0.0f, -0.17f, 0.0f}), eng::Color::White());
    b.Append(*eng::Meshes::RoundedBox({0.16f, 0.08f, 0.09f}, 0.02f, 1), Place({0.09f, -0.36f, 0.0f}), eng::Color::White());
    b.Append(*eng::Meshes::RoundedBox({0.12f, 0.07f, 0.09f}, 0.02f, 1), Place({0.08f, -0.22f, 0.0f}), eng::Color::White());
    KeyLook out;
    out.mesh = b.Build("Key");
    out.material = LitMaterial("Key", GOLD, GOLD);
    out.material->SetFloat("_Specular", 0.8f);
    out.material->SetFloat("_Glossiness", 40.0f);
    out.material->SetFloat("_Emission", 0.25f);
    out.material->SetFloat("_Rim", 0.6f);
    return out;
  }();
  return look;
}
}  // namespace

eng::GameObject* CreateKey(eng::Transform* _parent) {
  eng::GameObject* root = eng::GameObject::Create("Key", _parent);
  auto* trigger = root->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = TRIGGER_SIZE;

  eng::GameObject* view = eng::GameObject::Create("View", &root->transform);
  eng::GameObject* model = Prop("Model", &view->transform, {0.0f, 0.0f, 0.0f}, Look().mesh, Look().material);
  // The scale sits on Model, below View, so animating View cannot overwrite it and the trigger on
  // the root keeps its own size.
  model->transform.SetLocalScale(glm::vec3(1.7f));

  // A sibling of View rather than its child, so hiding or spinning View leaves the burst alone.
  eng::GameObject* fx = eng::GameObject::Create("PickUp", &root->transform);
  auto* burst = fx->AddComponent<eng::ParticleSystem>();
  burst->burstCount = 40;
  burst->startLifetime = {0.4f, 0.8f};
  burst->startSpeed = {2.0f, 4.5f};
  burst->startSize = {0.08f, 0.18f};
  burst->sizeAtEnd = 0.2f;
  burst->gravity = {0.0f, -2.0f, 0.0f};
  burst->drag = 2.0f;
  burst->startColors = {GOLD, SPARK, eng::Color::White()};
  burst->colorOverLifetime = eng::Gradient::Fade(eng::Color::White(), 1.0f, 0.0f);

  auto* key = root->AddComponent<level::Key>();
  key->view = view;
  key->effect = burst;
  return root;
}

}  // namespace content
