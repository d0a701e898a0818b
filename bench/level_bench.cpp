// Level play costs: building the largest authored arena, a frame with ten skittles standing
// (their idle animation applied or culled), and a frame with ten ragdolls falling.
#include <benchmark/benchmark.h>

#include "content/character_skins.h"
#include "content/level_play_content.h"
#include "content/skittle_template.h"
#include "economy/shop_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "level/arena_metrics.h"
#include "level/level_data.h"
#include "level/skittle.h"
#include "level/spawner.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

struct LevelWorld {
  eng::World world;
  LevelWorld() {
    eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
    world.CreateScene("Bench");
    world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
    world.AddSystem(std::make_unique<eng::AnimatorSystem>(), eng::AnimatorSystem::ORDER);
    economy::ShopManager::Instance()->itemsCharacters = content::CharacterSkins();
  }
};

// The authored arena with the most pieces.
int LargestArena(int _count) {
  int best = 0;
  size_t most = 0;
  for (int i = 0; i < _count; ++i)
    if (auto d = level::LevelData::Load(i, content::BLOCK_KIND_COUNT)) {
      size_t n = d->blocks.size() + d->skittles.size() + d->walls.size();
      if (n > most) most = n, best = i;
    }
  return best;
}

void BM_SpawnLargestArena(benchmark::State& _state) {
  LevelWorld w;
  level::Spawner* s = nullptr;
  {
    eng::BuildScope scope;
    s = eng::GameObject::Create("Spawner")->AddComponent<level::Spawner>();
    content::FillSpawner(*s);
    s->currentSkin = &economy::ShopManager::CurrentCharacterItem;
    s->levelParentFirst = eng::GameObject::Create("LevelFirst");
    s->levelParentSecond = eng::GameObject::Create("LevelSecond");
  }
  const int index = LargestArena(s->CountLevels());
  s->indexSpawnedLevel = index;
  for (auto _ : _state) {
    s->SpawnLevel(index, true, true, nullptr, false);
    _state.PauseTiming();
    w.world.Step(DT);  // frees the arena the build replaced
    _state.ResumeTiming();
  }
  _state.SetLabel("arena " + std::to_string(index) + ", " + std::to_string(s->StartCountSkittlesOnLevel()) + " skittles");
}
BENCHMARK(BM_SpawnLargestArena)->Unit(benchmark::kMillisecond);

// Ten skittles at rest on a floor, asleep after their first seconds. Arg 1: their idle animation
// is applied every frame, as when the game is drawn; 0: culled, as headless.
void BM_FrameWithTenStandingSkittles(benchmark::State& _state) {
  LevelWorld w;
  {
    eng::BuildScope scope;
    auto* floor = eng::GameObject::Create("Floor")->AddComponent<eng::BoxCollider>();
    floor->size = {40.0f, 1.0f, 40.0f};
    floor->center = {0.0f, -0.5f, 0.0f};
    for (int i = 0; i < 10; ++i) {
      eng::GameObject* g = content::CreateSkittle(nullptr);
      g->transform.SetPosition({static_cast<float>(i % 5) * 1.2f - 2.4f, 0.0f, static_cast<float>(i / 5) * 1.5f});
      if (_state.range(0)) g->GetComponent<level::Skittle>()->animator->cullingMode = eng::AnimatorCullingMode::ALWAYS_ANIMATE;
    }
  }
  for (int i = 0; i < 180; ++i) w.world.Step(DT);  // settled and asleep
  for (auto _ : _state) w.world.Step(DT);
  _state.SetLabel(_state.range(0) ? "animated" : "culled");
}
BENCHMARK(BM_FrameWithTenStandingSkittles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTenFallingRagdolls(benchmark::State& _state) {
  LevelWorld w;
  {
    eng::BuildScope scope;
    auto* floor = eng::GameObject::Create("Floor")->AddComponent<eng::BoxCollider>();
    floor->size = {40.0f, 1.0f, 40.0f};
    floor->center = {0.0f, -0.5f, 0.0f};
  }
  std::vector<eng::GameObject*> skittles;
  int frame = 0;
  for (auto _ : _state) {
    // Every 60 frames a fresh row, built and through its first frame untimed; the frame in which
    // they all turn into ragdolls (the costliest) is timed with the ones that follow.
    if (frame++ % 60 == 0) {
      _state.PauseTiming();
      for (eng::GameObject* g : skittles) eng::Destroy(g);
      skittles.clear();
      {
        eng::BuildScope scope;
        for (int i = 0; i < 10; ++i) {
          eng::GameObject* g = content::CreateSkittle(nullptr);
          g->transform.SetPosition({static_cast<float>(i % 5) * 1.2f - 2.4f, 0.0f, static_cast<float>(i / 5) * 1.5f});
          skittles.push_back(g);
        }
      }
      w.world.Step(DT);
      _state.ResumeTiming();
      for (eng::GameObject* g : skittles) {
        auto* s = g->GetComponent<level::Skittle>();
        g->GetComponent<eng::Rigidbody>()->SetVelocity({4.0f, 0.0f, 6.0f});
        s->SetIsActivate(true);
      }
    }
    w.world.Step(DT);
  }
}
BENCHMARK(BM_FrameWithTenFallingRagdolls)->Unit(benchmark::kMicrosecond);

}  // namespace
