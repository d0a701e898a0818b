// The screen framework's cost per frame: the UI demo's whole round (screens, windows, blackout,
// notification, pop animator) stepped headless, and the fades alone with many elements at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "scenes/demo_ui.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// One frame of the demo, averaged over its repeating round.
void BM_DemoUiFrame(benchmark::State& _state) {
  eng::World world;
  world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
  {
    eng::BuildScope scope;
    scenes::BuildDemoUi();
  }
  for (auto _ : _state) world.Step(DT);
}
BENCHMARK(BM_DemoUiFrame);

// `range(0)` elements fading in and out at once, every frame.
void BM_ConcurrentFades(benchmark::State& _state) {
  eng::World world;
  eng::GameObject* owner = eng::GameObject::Create("Screens");
  owner->AddComponent<eng::CanvasGroup>();
  auto* fades = owner->AddComponent<Lumo::UI::UIDefaultAnimation>();
  std::vector<eng::GameObject*> elements;
  for (int i = 0; i < _state.range(0); ++i) elements.push_back(eng::GameObject::Create("E", &owner->transform));
  bool in = true;
  for (auto _ : _state) {
    if (fades->Processes().empty()) {
      for (eng::GameObject* e : elements) fades->AddProcess(e, in, Lumo::UI::UIManager::EnTypeUI::SCREEN);
      in = !in;
    }
    world.Step(DT);
  }
}
BENCHMARK(BM_ConcurrentFades)->Arg(10)->Arg(100);

}  // namespace
