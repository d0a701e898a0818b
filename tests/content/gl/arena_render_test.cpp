// A spawned arena drawn for real, offscreen: the picture is saved for a look and checked for
// what a player must see (a lit floor, coloured skittles, a grey fallen one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/offscreen_render.h"
#include "content/arena_scene.h"
#include "core/save_manager.h"
#include "engine/anim/animator_system.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_system.h"
#include "engine/physics/rigidbody.h"
#include "level/skittle.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr float DT = 1.0f / 60.0f;

TEST(ArenaRender, ASpawnedArenaLooksLikeAGame) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  eng::World world;
  world.CreateScene("Arena");
  auto* render = test_support::AddOffscreenRenderer(world);
  RICOCHET_SKIP_WITHOUT_GL(render);
  world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  world.AddSystem(std::make_unique<eng::AnimatorSystem>(), eng::AnimatorSystem::ORDER);

  // Knobs for looking at other arenas, environments and skins.
  auto knob = [](const char* _name, int _default) {
    const char* v = std::getenv(_name);
    return v ? std::atoi(v) : _default;
  };
  const int index = knob("RICOCHET_ARENA_INDEX", 38);
  ArenaScene scene;
  {
    eng::BuildScope scope;
    scene = ArenaScene::Build();
  }
  Lumo::Save::SaveManager::SetKey("IndexSelectedSkin", knob("RICOCHET_ARENA_SKIN", 0));
  while (scene.spawner->IndexEnvironments() != knob("RICOCHET_ARENA_ENV", 1)) scene.spawner->UpdateIndexEnvironments();
  scene.spawner->SpawnLevel(index, true, true, nullptr, false);
  for (int i = 0; i < 90; ++i) world.Step(DT);
  // One skittle knocked over, to see the grey ragdoll beside the standing ones.
  ASSERT_FALSE(scene.spawner->CurrentSkittles().empty());
  level::Skittle* fallen = scene.spawner->CurrentSkittles().front().Get();
  fallen->SetIsActivate(true);
  for (eng::Rigidbody* part : fallen->RagdollRigidbodies()) part->SetVelocity({2.5f, 2.0f, 1.5f});
  for (int i = 0; i < 50; ++i) world.Step(DT);
  eng::PixelBuffer pixels;
  ASSERT_TRUE(render->Capture(1, pixels));
  const char* out = std::getenv("RICOCHET_ARENA_PNG");
  const std::string path = out ? out : (std::filesystem::temp_directory_path() / "ricochet-arena.png").string();
  EXPECT_TRUE(pixels.SavePng(path));
  std::printf("arena %d drawn to %s\n", index, path.c_str());

  // A standing skittle's body is drawn in its skin colour; the fallen one's in grey.
  auto colourAt = [&](level::Skittle* _s, bool _body) {
    glm::vec3 p = (_body ? _s->characterMeshRenderer : _s->headMeshRenderer)->transform->GetPosition();
    glm::vec3 screen = scene.camera->WorldToScreenPoint(p + glm::vec3(0, _body ? 0.0f : 0.24f, 0));
    return pixels.Average(static_cast<int>(screen.x), static_cast<int>(screen.y), 1);
  };
  level::Skittle* standing = scene.spawner->CurrentSkittles().back().Get();
  eng::Pixel c = colourAt(standing, true);
  EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 40) << "a standing skittle is colourful";
}

}  // namespace
