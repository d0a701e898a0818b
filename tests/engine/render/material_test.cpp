/*
 * Follows how renderers share a material until one asks for its own copy, and how values that were
 * never set fall back to a default. The fixture gives two renderers the same material, so a change
 * meant for one would show up in the other if it leaked.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

struct TwoRenderers : ::testing::Test {
  void SetUp() override {
    shared->SetFloat("_Grayscale", 0.0f);
    for (auto*& r : renderers) {
      r = eng::GameObject::Create("Skittle")->AddComponent<eng::MeshRenderer>();
      r->SetSharedMaterial(shared);
    }
  }
  eng::World world;
  std::shared_ptr<eng::Material> shared = eng::Material::Create("Skittle", eng::Color(1, 0, 0));
  eng::MeshRenderer* renderers[2] = {};
};

TEST_F(TwoRenderers, GreyingOneRenderersOwnCopyLeavesTheOtherInColour) {
  // This getter has a side effect: its first call makes the copy and switches the renderer to it,
  // whereas GetSharedMaterial only reads.
  auto own = renderers[0]->GetMaterial();
  own->SetFloat("_Grayscale", 1.0f);
  EXPECT_NE(own, shared);
  EXPECT_EQ(renderers[0]->GetMaterial(), own) << "the copy is made once";
  EXPECT_EQ(renderers[0]->GetSharedMaterial(), own) << "what it draws with now";
  EXPECT_EQ(renderers[1]->GetSharedMaterial(), shared);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Grayscale"), 0.0f);
  EXPECT_EQ(own->GetMainColor(), eng::Color(1, 0, 0)) << "the copy starts from the shared values";
}

TEST_F(TwoRenderers, SettingASharedMaterialDropsTheOwnCopy) {
  renderers[0]->GetMaterial();
  ASSERT_TRUE(renderers[0]->HasOwnMaterial());
  renderers[0]->SetSharedMaterial(shared);
  EXPECT_FALSE(renderers[0]->HasOwnMaterial());
  // Changed after the copy was dropped, so the renderer sees the new colour only if it really uses
  // the shared object again.
  shared->SetColor("_Color3", eng::Color(0, 1, 0));
  EXPECT_EQ(renderers[0]->GetSharedMaterial()->GetColor("_Color3"), eng::Color(0, 1, 0));
}

TEST(Material, UnsetPropertiesGiveTheDefault) {
  eng::Material m("Plain");
  EXPECT_FLOAT_EQ(m.GetFloat("_Grayscale", 0.25f), 0.25f);
  EXPECT_EQ(m.GetColor("_Color3", eng::Color::Black()), eng::Color::Black());
  EXPECT_EQ(m.GetMainColor(), eng::Color::White());
  EXPECT_FALSE(m.HasFloat("_Grayscale"));
}

}  // namespace
