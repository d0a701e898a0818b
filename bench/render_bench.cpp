// One frame of the demo arena at 540x960 on whatever GL the machine has (llvmpipe on servers),
// and the same frame with the null renderer, to tell drawing from simulation.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "scenes/demo_arena.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

void RunDemoFrames(benchmark::State& _state, bool _draw) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  eng::World world;
  world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  eng::WindowSettings settings;
  settings.hidden = true;
  auto* render = _draw ? world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER)
                       : world.AddSystem(std::make_unique<eng::RenderSystem>(), eng::RenderSystem::ORDER);
  if (_draw && render->IsNull()) {
    _state.SkipWithError("no OpenGL context");
    return;
  }
  {
    eng::BuildScope scope;
    scenes::BuildDemoArena();
  }
  // Past the first uploads and into the first confetti burst.
  for (int i = 0; i < 30; ++i) world.Step(DT);
  render->Finish();
  for (auto _ : _state) {
    world.Step(DT);
    render->Finish();
  }
}

void BM_DemoArenaFrame(benchmark::State& _state) { RunDemoFrames(_state, true); }
void BM_DemoArenaFrameHeadless(benchmark::State& _state) { RunDemoFrames(_state, false); }
BENCHMARK(BM_DemoArenaFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoArenaFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
