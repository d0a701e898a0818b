#pragma once
// The rendering set-up shared by the GL pixel tests: a hidden window on whatever driver the
// machine has (the offscreen one without a display). Call from SetUp and skip when the result
// IsNull(): the machine has no OpenGL.
#include <cstdlib>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace test_support {

inline eng::RenderSystem* AddOffscreenRenderer(eng::World& _world) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // tests must not depend on a warm cache
  eng::WindowSettings settings;
  settings.hidden = true;
  return _world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER);
}

}  // namespace test_support
