#pragma once
// A world with an input system, stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

class InputTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::InputSystem* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);

  void Step() { world.Step(1.0f / 60.0f); }
  eng::Touch First() { return eng::Input::GetTouch(0); }
};
