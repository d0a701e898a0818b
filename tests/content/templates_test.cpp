// The content templates meet what the level play relies on: tags, layers, sizes, colliders that
// match what is drawn, animator parameters, materials and skins.
#include <gtest/gtest.h>

#include <set>

#include "content/block_materials.h"
#include "content/block_templates.h"
#include "content/character_skins.h"
#include "content/environments.h"
#include "content/key_template.h"
#include "content/props.h"
#include "content/skittle_template.h"
#include "content/strike_effects.h"
#include "content/wall_template.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "level/arena_metrics.h"
#include "level/key.h"
#include "level/skittle.h"

namespace {
// One frame at 60 frames per second, the step the tests advance the world by.
constexpr float DT = 1.0f / 60.0f;

// Holds a world that runs physics and animation, which each test fills with freshly built
// templates. A test that casts rays first places what Make returned and steps the world once, so
// the physics has run with the object in place. Sizes and materials are read straight from the
// components.
class Templates : public ::testing::Test {
 protected:
  Templates() {
    world.CreateScene("Content");
    world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
    world.AddSystem(std::make_unique<eng::AnimatorSystem>(), eng::AnimatorSystem::ORDER);
  }
  // Layer settings are global and outlive the world, so they go back to their defaults before the
  // next test.
  ~Templates() override { eng::Layers::ResetToDefaults(); }
  template <typename F>
  eng::GameObject* Make(F _recipe) {
    // The scope stays open until the recipe has returned, so components wake fully set up, when
    // this function ends. The nullptr is the parent: the template becomes a topmost object.
    eng::BuildScope scope;
    return _recipe(nullptr);
  }
  // World bounds of every mesh under `_root`.
  static eng::Bounds DrawnBounds(eng::GameObject* _root) {
    // Starts inside out, so the first corner replaces both ends. A root without meshes gives back
    // this inverted box.
    eng::Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (auto* f : _root->GetComponentsInChildren<eng::MeshFilter>()) {
      eng::Bounds m = f->mesh->GetBounds();
      // The three bits of i pick the corner: 5 is 101 in binary, so it takes max x, min y and max
      // z. All eight are transformed because under a rotation the extremes can come from any
      // corner.
      for (int i = 0; i < 8; ++i) {
        glm::vec3 c((i & 1) ? m.max.x : m.min.x, (i & 2) ? m.max.y : m.min.y, (i & 4) ? m.max.z : m.min.z);
        glm::vec3 w = f->transform->TransformPoint(c);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
      }
    }
    return b;
  }
  // Distance a ray at ball height travels to the first "Wall" collider, or -1.
  static float WallHitDistance(glm::vec3 _from, glm::vec3 _direction) {
    eng::RaycastHit hit;
    // The mask has only the wall layer's bit set, so colliders on other layers don't stop the ray.
    // A miss gives -1, far from the positive distances the tests expect, so it fails their
    // comparisons.
    if (!eng::Physics::Raycast(_from, _direction, 50.0f, 1u << content::WallLayer(), hit)) return -1.0f;
    return hit.distance;
  }
  eng::World world;
};

TEST_F(Templates, TheSkittleIsACharacterWithARagdollAndItsAnimator) {
  eng::GameObject* root = Make(content::CreateSkittle);
  level::Skittle* s = root->GetComponent<level::Skittle>();
  ASSERT_TRUE(s);
  EXPECT_EQ(root->tag, "Skittle");
  ASSERT_TRUE(s->idleCollider);
  EXPECT_EQ(s->idleCollider->gameObject, root) << "the idle collider sits beside the Skittle";
  EXPECT_TRUE(root->GetComponent<eng::Rigidbody>());
  ASSERT_EQ(s->ragdollColliders.size(), 6u);
  // Two parts sharing one name would leave fewer than six entries here and fail the comparison
  // below.
  std::set<std::string> parts;
  for (const eng::Ref<eng::Collider>& c : s->ragdollColliders) {
    parts.insert(c->gameObject->name);
    EXPECT_TRUE(c->gameObject->GetComponent<eng::Rigidbody>()->isKinematic);
  }
  EXPECT_EQ(parts, (std::set<std::string>{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}));
  eng::Bounds b = DrawnBounds(root);
  EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "stands on the floor";
  EXPECT_LE(b.max.y, content::SKITTLE_HEIGHT + 0.05f);
  EXPECT_GE(b.max.y, content::SKITTLE_HEIGHT - 0.2f);
  for (const char* p : {"indexIdle", "indexWin", "win"}) EXPECT_TRUE(s->animator->HasParameter(p)) << p;
  EXPECT_TRUE(s->headMeshRenderer->GetSharedMaterial()->HasFloat("_Grayscale"));
  EXPECT_TRUE(s->characterMeshRenderer->GetSharedMaterial()->HasFloat("_Grayscale"));
}

// Runs each pair of idle and win variants on a new skittle and gathers the state names in sets,
// where repeats collapse. With 2 idle and 3 win variants, six runs would have to leave exactly 2
// and 3 names, so neither choice may add states to the other.
TEST_F(Templates, EveryAnimationVariantIsItsOwnState) {
  std::set<std::string> idles, wins;
  for (int i = 0; i < content::SKITTLE_IDLE_VARIANTS; ++i) {
    for (int w = 0; w < content::SKITTLE_WIN_VARIANTS; ++w) {
      eng::GameObject* root = Make(content::CreateSkittle);
      level::Skittle* s = root->GetComponent<level::Skittle>();
      s->SetAnimations(i, w);
      // Two frames pass before the idle name is read. PlayWinAnimation gets one, so the win state
      // must be current by the very next frame.
      world.Step(DT);
      world.Step(DT);
      idles.insert(s->animator->CurrentStateName());
      s->PlayWinAnimation();
      world.Step(DT);
      wins.insert(s->animator->CurrentStateName());
      eng::Destroy(root);
    }
  }
  EXPECT_EQ(idles.size(), static_cast<size_t>(content::SKITTLE_IDLE_VARIANTS));
  EXPECT_EQ(wins.size(), static_cast<size_t>(content::SKITTLE_WIN_VARIANTS));
  for (const std::string& w : wins) EXPECT_EQ(idles.count(w), 0u) << w;
}

TEST_F(Templates, BlocksAreDrawnAndCollideAtTheirKindsSize) {
  for (int id = 0; id < content::BLOCK_KIND_COUNT; ++id) {
    const content::BlockKind& kind = content::BLOCK_KINDS[static_cast<size_t>(id)];
    SCOPED_TRACE(std::string(kind.name));
    eng::GameObject* root = Make([id](eng::Transform* _p) { return content::CreateBlock(id, _p); });
    // Earlier blocks stay in the world, so each gets its own place 10 units along x, clear of the
    // rays aimed at the others. Kind 2 stands at x = 20.
    root->transform.SetPosition({10.0f * static_cast<float>(id), 0.0f, 0.0f});
    eng::Bounds b = DrawnBounds(root);
    glm::vec3 size = b.Size();
    EXPECT_NEAR(size.x, kind.size.x, 0.02f);
    EXPECT_NEAR(size.y, kind.size.y, 0.02f);
    EXPECT_NEAR(size.z, kind.size.z, 0.02f);
    EXPECT_NEAR(b.min.y, 0.0f, 0.01f);
    for (auto* c : root->GetComponentsInChildren<eng::Collider>())
      EXPECT_EQ(c->gameObject->layer, content::WallLayer()) << "the ball reflects off blocks";
    EXPECT_EQ(root->GetComponentsInChildren<eng::MeshRenderer>().size(), 1u);

    // The ball meets the block where it is drawn: from the -z side, and for the prism also
    // across its slanted face (from +x +z towards its right angle).
    const glm::vec3 at = root->transform.GetPosition();
    world.Step(DT);
    // The ray starts 5 units before the centre, and the near face is half the depth closer: a
    // block 1 deep is hit after 4.5.
    EXPECT_NEAR(WallHitDistance(at + glm::vec3(0.0f, 0.5f, -5.0f), {0, 0, 1}), 5.0f - kind.size.z * 0.5f, 0.03f);
    if (kind.shape == content::BlockShape::PRISM) {
      const glm::vec3 dir = glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f));
      // The start is 3 units out along both x and z, about 4.24 from the centre, and the slanted
      // face runs through the centre. A box collider in place of the prism would stop the ray
      // early: with a 1 by 1 footprint, at about 3.54.
      EXPECT_NEAR(WallHitDistance(at + glm::vec3(3.0f, 0.5f, 3.0f), dir), glm::length(glm::vec2(3.0f, 3.0f)), 0.03f);
    }
  }
}

TEST_F(Templates, WallsAreSegmentsOfWallSizeOnTheWallLayer) {
  eng::GameObject* wall = Make(content::CreateWall);
  EXPECT_EQ(wall->layer, content::WallLayer());
  auto* c = wall->GetComponent<eng::BoxCollider>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->size, content::WALL_SIZE);
  EXPECT_NEAR(c->center.y - c->size.y * 0.5f, 0.0f, 1e-5f);
  world.Step(DT);
  EXPECT_NEAR(WallHitDistance({0.0f, 0.5f, -4.0f}, {0, 0, 1}), 4.0f - content::WALL_SIZE.z * 0.5f, 0.02f);
}

TEST_F(Templates, BlockMaterialsEachBringAnAimColour) {
  const auto& materials = content::BlockMaterials();
  ASSERT_GE(materials.size(), 5u);
  // Tuples, because std::set needs an ordering. Alpha is left out, so colours that differ only in
  // alpha count as one.
  std::set<std::tuple<float, float, float>> aims;
  for (auto& m : materials) {
    ASSERT_TRUE(m->HasColor("_Color3"));
    eng::Color c = m->GetColor("_Color3");
    aims.insert({c.r, c.g, c.b});
    EXPECT_NE(m->GetMainColor(), c) << "the aim line stands out from the blocks";
  }
  EXPECT_EQ(aims.size(), materials.size());
}

TEST_F(Templates, EnvironmentsDifferAndCarryTheFloor) {
  ASSERT_GE(content::ENVIRONMENT_COUNT, 3);
  std::set<std::tuple<float, float, float>> grounds;
  for (int i = 0; i < content::ENVIRONMENT_COUNT; ++i) {
    eng::GameObject* env = Make([i](eng::Transform* _p) { return content::CreateEnvironment(i, _p); });
    env->transform.SetPosition({content::LEVEL_SPACING * static_cast<float>(i), 0.0f, 0.0f});
    // Ground and Props are found by name, so renaming either child in the recipe breaks this test.
    // The first vertex colour stands for the whole ground.
    auto* ground = env->transform.Find("Ground")->gameObject->GetComponent<eng::MeshFilter>();
    eng::Color c = ground->mesh->colors.front();
    grounds.insert({c.r, c.g, c.b});
    EXPECT_GT(env->transform.Find("Props")->gameObject->GetComponent<eng::MeshFilter>()->mesh->VertexCount(), 100u);
    // A fallen skittle lands on the floor at y = 0.
    world.Step(DT);
    eng::RaycastHit hit;
    // The ray looks at all layers and stops at the first collider, so anything solid above the
    // floor at the environment's origin would also fail the height check.
    ASSERT_TRUE(eng::Physics::Raycast(env->transform.GetPosition() + glm::vec3(0, 3, 0), {0, -1, 0}, 10.0f,
                                      eng::Physics::ALL_LAYERS, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  }
  EXPECT_EQ(grounds.size(), static_cast<size_t>(content::ENVIRONMENT_COUNT));
}

TEST_F(Templates, CharacterSkinsEachHaveTheirOwnHead) {
  const auto& skins = content::CharacterSkins();
  ASSERT_GE(skins.size(), 6u);
  std::set<const eng::Mesh*> heads;
  for (auto& s : skins) {
    ASSERT_TRUE(s->head);
    ASSERT_TRUE(s->defaultMaterial);
    // The fallback of -1 makes a material without _Grayscale fail instead of passing as 0.
    EXPECT_FLOAT_EQ(s->defaultMaterial->GetFloat("_Grayscale", -1.0f), 0.0f);
    EXPECT_TRUE(s->head->IsValid());
    heads.insert(s->head.get());
  }
  EXPECT_EQ(heads.size(), skins.size());
  // A skin dresses a skittle's head and body.
  level::Skittle* sk = Make(content::CreateSkittle)->GetComponent<level::Skittle>();
  sk->SetSkin(*skins[3]);
  EXPECT_EQ(sk->headMeshFilter->mesh, skins[3]->head);
  EXPECT_EQ(sk->characterMeshRenderer->GetSharedMaterial(), skins[3]->defaultMaterial);
  EXPECT_EQ(sk->limbRenderers.front()->GetSharedMaterial(), skins[3]->defaultMaterial);
}

TEST_F(Templates, TheKeyAndTheBurstsAreReadyToPlay) {
  eng::GameObject* key = Make(content::CreateKey);
  level::Key* k = key->GetComponent<level::Key>();
  ASSERT_TRUE(k);
  auto* box = key->GetComponent<eng::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isTrigger);
  ASSERT_TRUE(k->view && k->effect);
  k->effect->Play();
  // No step lies between Play and the count, so the burst must emit within Play itself.
  EXPECT_GT(k->effect->ParticleCount(), 0);

  eng::ParticleSystem* big = content::CreateStrikeBurst(nullptr);
  eng::ParticleSystem* small = content::CreateClearBurst(nullptr);
  EXPECT_EQ(big->gameObject->name, "chackerBig");
  EXPECT_EQ(small->gameObject->name, "chackerSmall");
  big->Play();
  small->Play();
  EXPECT_GT(big->ParticleCount(), small->ParticleCount());
}

}  // namespace
