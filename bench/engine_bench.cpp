// Frame cost of the engine core: one World::Step of a headless world (no systems) with scene
// objects whose components move their transforms, with and without running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The smallest behaviour that does real work every frame.
class Drifter : public eng::Component {
 public:
  glm::vec3 velocity{0.5f, 0.0f, 0.25f};
  void Update() override {
    transform->SetLocalPosition(transform->GetLocalPosition() + velocity * eng::Time::deltaTime);
  }
};

std::vector<eng::GameObject*> MakeObjects(int _count) {
  std::vector<eng::GameObject*> objects;
  eng::BuildScope scope;
  for (int i = 0; i < _count; ++i) {
    auto* go = eng::GameObject::Create("Drifter");
    go->AddComponent<Drifter>()->velocity.x = 0.001f * static_cast<float>(i);
    objects.push_back(go);
  }
  return objects;
}

// 200 endless tweens of the kinds the game runs: transform moves, turns and scales, colour fades
// through a getter and setter, and small looping sequences.
void MakeTweens(const std::vector<eng::GameObject*>& _objects, std::vector<glm::vec4>& _colours) {
  using namespace eng;
  _colours.assign(40, glm::vec4(1.0f));
  for (int i = 0; i < 200; ++i) {
    Transform* t = &_objects[static_cast<size_t>(i) % _objects.size()]->transform;
    switch (i % 5) {
      case 0: Tweens::Scale(t, 1.5f, 0.7f).SetLoops(-1, LoopType::YOYO); break;
      case 1: Tweens::LocalRotate(t, glm::vec3(0, 180, 0), 1.3f).SetLoops(-1, LoopType::YOYO); break;
      case 2: Tweens::LocalMoveY(t, 2.0f, 0.9f).SetLoops(-1, LoopType::YOYO).SetEase(Ease::IN_OUT_SINE); break;
      case 3: {
        glm::vec4* c = &_colours[static_cast<size_t>(i / 5)];
        Tweens::To<glm::vec4>(t->gameObject, [c] { return *c; }, [c](glm::vec4 _v) { *c = _v; },
                              glm::vec4(1, 0, 0, 0), 0.5f)
            .SetLoops(-1, LoopType::YOYO);
        break;
      }
      case 4:
        Tweens::Sequence()
            .Append(Tweens::Scale(t, 0.5f, 0.4f))
            .AppendInterval(0.2f)
            .Append(Tweens::Scale(t, 1.0f, 0.4f))
            .AppendCallback([] {})
            .SetLoops(-1);
        break;
    }
  }
}

void BM_WorldStep_1000Objects_200Tweens(benchmark::State& _state) {
  eng::World world;
  auto objects = MakeObjects(1000);
  std::vector<glm::vec4> colours;
  MakeTweens(objects, colours);
  world.Step(kDt);  // Start runs once, outside the measurement
  for (auto _ : _state) world.Step(kDt);
  _state.counters["tweens"] = static_cast<double>(world.Tweens().ActiveCount());
}
BENCHMARK(BM_WorldStep_1000Objects_200Tweens)->Unit(benchmark::kMicrosecond);

void BM_WorldStep_1000Objects(benchmark::State& _state) {
  eng::World world;
  auto objects = MakeObjects(1000);
  world.Step(kDt);
  for (auto _ : _state) world.Step(kDt);
}
BENCHMARK(BM_WorldStep_1000Objects)->Unit(benchmark::kMicrosecond);

void BM_TweenManagerUpdate_200Tweens(benchmark::State& _state) {
  eng::World world;
  auto objects = MakeObjects(200);
  std::vector<glm::vec4> colours;
  MakeTweens(objects, colours);
  world.Step(kDt);
  for (auto _ : _state) {
    ++eng::Time::frameCount;
    world.Tweens().Update(kDt, kDt);
  }
}
BENCHMARK(BM_TweenManagerUpdate_200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
