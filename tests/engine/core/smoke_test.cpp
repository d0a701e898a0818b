/*
 * Passes when a world with nothing added survives ten steps.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

TEST(World, StepsAnEmptyScene) {
  eng::World w;
  for (int i = 0; i < 10; ++i) w.Step(1.0f / 60.0f);
  SUCCEED();
}
