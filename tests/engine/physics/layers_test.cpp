/*
 * Checks the layer table behind eng::Layers: lookups in both directions, adding user layers, masks
 * built from names and the matrix of ignored pairs. The table is static state shared by the tests,
 * so the fixture resets it after each one; without that, names added in one test would shift the
 * indices expected in another.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/layers.h"

namespace {

struct LayersTest : ::testing::Test {
  void TearDown() override { eng::Layers::ResetToDefaults(); }
};

TEST_F(LayersTest, BuiltInNames) {
  struct Case {
    const char* name;
    int layer;
  };
  for (Case c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Wall", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::Layers::NameToLayer(c.name), c.layer);
    if (c.layer >= 0) {
      EXPECT_EQ(eng::Layers::LayerToName(c.layer), c.name);
    }
  }
  for (int unnamed : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(eng::Layers::LayerToName(unnamed), "");
  EXPECT_EQ(eng::Layers::LayerToName(-1), "");
  EXPECT_EQ(eng::Layers::LayerToName(32), "");
}

TEST_F(LayersTest, UserLayersFillFromEightAndRunOut) {
  EXPECT_EQ(eng::Layers::Add("Wall"), 8);
  EXPECT_EQ(eng::Layers::Add("Skittle"), 9);
  EXPECT_EQ(eng::Layers::Add("Wall"), 8);
  EXPECT_EQ(eng::Layers::NameToLayer("Skittle"), 9);
  // Layer n is bit n, so Default (0) and Wall (8) give 1 + 256 = 257.
  EXPECT_EQ(eng::Layers::GetMask("Default", "Wall"), 1u | (1u << 8));
  eng::LogCapture log;
  EXPECT_EQ(eng::Layers::GetMask("Wall", "Nowhere"), 1u << 8);
  EXPECT_TRUE(log.Contains("Nowhere"));
  // Wall and Skittle hold 8 and 9; these 22 names fill slots 10 to 31, so the next new name gets
  // -1.
  for (int i = 10; i < 32; ++i) EXPECT_EQ(eng::Layers::Add("L" + std::to_string(i)), i);
  EXPECT_EQ(eng::Layers::Add("OneTooMany"), -1);
  EXPECT_EQ(eng::Layers::Add(""), -1);
}

TEST_F(LayersTest, CollisionMatrixIsSymmetric) {
  EXPECT_FALSE(eng::Layers::CollisionIgnored(0, 8));
  eng::Layers::IgnoreCollision(0, 8);
  EXPECT_TRUE(eng::Layers::CollisionIgnored(8, 0));
  EXPECT_EQ(eng::Layers::CollisionMask(0) & (1u << 8), 0u);
  EXPECT_EQ(eng::Layers::CollisionMask(8) & 1u, 0u);
  eng::Layers::IgnoreCollision(8, 0, false);
  EXPECT_FALSE(eng::Layers::CollisionIgnored(0, 8));
  eng::LogCapture log;
  // 40 lies outside the 32 layers.
  eng::Layers::IgnoreCollision(0, 40);
  EXPECT_TRUE(log.Contains("PHYSICS"));
}

}  // namespace
