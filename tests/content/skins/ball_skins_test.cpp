// The authored skins: how many, how they are split over the shop's pages, that each looks like
// nothing else in the game, and that the icons are pictures of the skins themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/ball_skins.h"
#include "content/character_skins.h"
#include "content/skins/skin_portrait.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

namespace {
using Cost = content::ItemBall::EnTypeCost;

// Mean absolute difference of two RGBA pictures over colour and coverage, 0..255.
double Difference(const std::vector<uint8_t>& _a, const std::vector<uint8_t>& _b) {
  double sum = 0.0;
  for (size_t i = 0; i < _a.size(); ++i) sum += std::abs(int(_a[i]) - int(_b[i]));
  return sum / static_cast<double>(_a.size());
}

TEST(BallSkins, TwentyThreeSkinsOverAMoneyAnAdvertAndALevelPage) {
  const auto& skins = content::BallSkins();
  const auto& pages = content::BallShopPages();
  ASSERT_GE(skins.size(), 23u);
  const size_t perPage = content::BALL_SKINS_PER_PAGE;
  ASSERT_EQ(pages.size(), (skins.size() + perPage - 1) / perPage);
  for (size_t i = 0; i < skins.size(); ++i)
    EXPECT_EQ(skins[i]->typeCost, pages[i / perPage].kind) << "skin " << i << " sits on a page of its own kind";
  EXPECT_EQ(pages[0].kind, Cost::MONEY);
  // Every purchase of the money page has a price, and skin 0 is free.
  EXPECT_EQ(pages[0].costsRandom.size(), perPage);
  EXPECT_EQ(skins[0]->typeCost, Cost::MONEY);
}

TEST(BallSkins, NewSkinsKeepComingOverTheFirstThirtyLevels) {
  std::vector<int> levels, adverts;
  for (const auto& s : content::BallSkins()) {
    if (s->typeCost == Cost::LEVEL) levels.push_back(s->cost);
    if (s->typeCost == Cost::ADS) adverts.push_back(s->cost);
  }
  ASSERT_GE(levels.size(), 4u);
  EXPECT_LT(levels.back(), 30);
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GT(levels[i], levels[i - 1]) << "level skins in the order they open";
    EXPECT_LE(levels[i] - levels[i - 1], 8) << "no long wait between two";
  }
  for (int a : adverts) {
    EXPECT_GE(a, 1);
    EXPECT_LE(a, 5);
  }
  // Money: the page's prices rise, so each purchase asks a little more of the player.
  const auto& costs = content::BallShopPages()[0].costsRandom;
  for (size_t k = 2; k < costs.size(); ++k) EXPECT_GT(costs[k], costs[k - 1]) << k;
}

TEST(BallSkins, EverySkinHasItsOwnLookTrailAndIcon) {
  const auto& skins = content::BallSkins();
  std::set<std::string> names;
  std::set<const eng::Sprite*> icons;
  for (const auto& s : skins) {
    SCOPED_TRACE(s->name);
    ASSERT_TRUE(s->mesh);
    ASSERT_TRUE(s->material);
    EXPECT_TRUE(s->mesh->IsValid());
    EXPECT_GT(s->mesh->TriangleCount(), 0u);
    // As big as the ball: the sphere collider of radius 0.5 must not leave the shape far behind.
    const eng::Bounds b = s->mesh->GetBounds();
    EXPECT_LT(glm::length(b.Size()), 3.0f);
    EXPECT_GT(b.Size().y, 0.4f);
    ASSERT_NE(s->icon, nullptr);
    EXPECT_EQ(s->icon, eng::Sprites::Find("ball_" + s->name));
    EXPECT_EQ(s->icon->size, glm::vec2(content::skins::SKIN_ICON_SIZE));
    names.insert(s->name);
    icons.insert(s->icon);
  }
  EXPECT_EQ(names.size(), skins.size());
  EXPECT_EQ(icons.size(), skins.size());
  // Some take another shape than the ball, some glow, some shine like metal.
  std::set<const eng::Mesh*> meshes;
  int glowing = 0, metallic = 0, matte = 0;
  for (const auto& s : skins) {
    meshes.insert(s->mesh.get());
    glowing += s->material->GetFloat("_Emission") > 0.5f;
    metallic += s->material->GetFloat("_Specular") > 1.0f;
    matte += s->material->GetFloat("_Specular", 0.2f) < 0.05f;
  }
  EXPECT_EQ(meshes.size(), skins.size()) << "each skin paints its own mesh";
  EXPECT_GE(glowing, 2);
  EXPECT_GE(metallic, 3);
  EXPECT_GE(matte, 2);
}

TEST(BallSkins, NoTwoSkinsLookAlikeInTheirPictures) {
  const auto& skins = content::BallSkins();
  const int size = 48;
  std::vector<std::vector<uint8_t>> pictures;
  for (const auto& s : skins) pictures.push_back(content::skins::RenderPortrait(*s->mesh, *s->material, size));
  for (size_t i = 0; i < skins.size(); ++i)
    for (size_t j = i + 1; j < skins.size(); ++j)
      EXPECT_GT(Difference(pictures[i], pictures[j]), 8.0) << skins[i]->name << " and " << skins[j]->name;
}

TEST(BallSkins, APortraitShowsTheMeshInItsMaterialOnAClearGround) {
  const auto& skins = content::BallSkins();
  const int size = 64;
  const content::ItemBall& cherry = *skins[1];
  std::vector<uint8_t> p = content::skins::RenderPortrait(*cherry.mesh, *cherry.material, size);
  ASSERT_EQ(p.size(), static_cast<size_t>(size * size * 4));
  auto at = [&](int _x, int _y) { return &p[static_cast<size_t>((_y * size + _x) * 4)]; };
  EXPECT_EQ(at(0, 0)[3], 0) << "the corner is clear";
  const uint8_t* mid = at(size / 2, size / 2);
  EXPECT_EQ(mid[3], 255);
  EXPECT_GT(mid[0], 2 * mid[1]) << "a red ball is drawn red";
  // The light comes from the upper left: that side is brighter than the lower right.
  const uint8_t* lit = at(size / 3, size / 3);
  const uint8_t* shade = at(2 * size / 3, 2 * size / 3);
  EXPECT_GT(lit[0] + lit[1] + lit[2], shade[0] + shade[1] + shade[2]);
  // The same mesh in a glowing material is brighter in its shade.
  eng::Material glow = *cherry.material;
  glow.SetFloat("_Emission", 1.0f);
  std::vector<uint8_t> g = content::skins::RenderPortrait(*cherry.mesh, glow, size);
  const uint8_t* glowShade = &g[static_cast<size_t>((2 * size / 3 * size + 2 * size / 3) * 4)];
  EXPECT_GT(glowShade[0], shade[0]);
}

TEST(CharacterSkins, EachCharacterHasAPictureOfItsHead) {
  const auto& characters = content::CharacterSkins();
  std::vector<std::vector<uint8_t>> pictures;
  for (const auto& c : characters) {
    SCOPED_TRACE(c->name);
    ASSERT_NE(c->icon, nullptr);
    EXPECT_EQ(c->icon, eng::Sprites::Find("character_" + c->name));
    pictures.push_back(content::skins::RenderPortrait(*c->head, *c->defaultMaterial, 48));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(Difference(pictures[i], pictures[j]), 5.0) << characters[i]->name << " and " << characters[j]->name;
}
}  // namespace
