#pragma once
// The rendering set-up shared by the GL pixel tests: a hidden window on whatever driver the
// machine has (the offscreen one without a display). Call from SetUp, then
// RICOCHET_SKIP_WITHOUT_GL(render): a machine without OpenGL skips the test, unless
// RICOCHET_REQUIRE_GL is set (CI sets it), where a missing GL is a failure. Every GL test goes
// through it (or RICOCHET_SKIP_UNLESS_GL), so none passes in CI by not running.
#include <cstdlib>
#include <string_view>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace test_support {

inline eng::RenderSystem* AddOffscreenRenderer(eng::World& _world) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // tests must not depend on a warm cache
  eng::WindowSettings settings;
  settings.hidden = true;
  return _world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER);
}

// CI sets RICOCHET_REQUIRE_GL, so a pixel test never passes there by not running.
inline bool GlRequired() {
  const char* v = std::getenv("RICOCHET_REQUIRE_GL");
  return v && *v && std::string_view(v) != "0";
}

}  // namespace test_support

// In SetUp or a test body, after AddOffscreenRenderer.
#define RICOCHET_SKIP_WITHOUT_GL(_render) RICOCHET_SKIP_UNLESS_GL(!(_render)->IsNull())

// The same for a test that found out itself whether GL works (an app's renderer, a picture).
#define RICOCHET_SKIP_UNLESS_GL(_glWorks)                                                   \
  do {                                                                                      \
    if (_glWorks) break;                                                                    \
    if (test_support::GlRequired()) FAIL() << "no OpenGL here, and RICOCHET_REQUIRE_GL is set"; \
    GTEST_SKIP() << "no OpenGL on this machine";                                            \
  } while (false)
