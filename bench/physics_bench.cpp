// Physics cost of one arena: a fixed step with everything moving, and the aim line's casts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

// Floor and four walls, ten blocks, ten six-part ragdolls (60 jointed bodies) and a fast ball.
struct Arena {
  eng::World world;
  eng::PhysicsWorld* physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
  std::vector<eng::Rigidbody*> parts;
  eng::Rigidbody* ball = nullptr;
  int wallLayer = eng::Layers::Add("Wall");

  Arena() {
    eng::BuildScope scope;
    auto box = [&](glm::vec3 _p, glm::vec3 _s, float _yaw) {
      eng::GameObject* go = eng::GameObject::Create("Wall");
      go->layer = wallLayer;
      go->transform.SetPosition(_p);
      go->transform.SetEulerAngles({0, _yaw, 0});
      auto* c = go->AddComponent<eng::BoxCollider>();
      c->size = _s;
      c->material.friction = 0.0f;
      c->material.bounciness = 1.0f;
    };
    box({0, -0.5f, 0}, {12, 1, 16}, 0);
    box({0, 1, 8}, {12, 2, 0.5f}, 0);
    box({0, 1, -8}, {12, 2, 0.5f}, 0);
    box({6, 1, 0}, {0.5f, 2, 16}, 0);
    box({-6, 1, 0}, {0.5f, 2, 16}, 0);
    for (int i = 0; i < 10; ++i)
      box({-4.5f + static_cast<float>(i), 0.5f, (i % 2 ? 5.0f : -5.0f)}, {0.6f, 1, 0.6f}, 15.0f * static_cast<float>(i));
    for (int r = 0; r < 10; ++r) Ragdoll({-4.0f + 2.0f * static_cast<float>(r % 5), 0, r < 5 ? -1.5f : 1.5f});
    eng::GameObject* go = eng::GameObject::Create("Ball");
    go->transform.SetPosition({0, 0.3f, -6});
    auto* s = go->AddComponent<eng::SphereCollider>();
    s->radius = 0.25f;
    s->material.bounciness = 1.0f;
    ball = go->AddComponent<eng::Rigidbody>();
    ball->useGravity = false;
    ball->constraints = eng::Freeze::POSITION_Y;
    ball->collisionDetection = eng::CollisionDetection::CONTINUOUS;
  }

  void Ragdoll(glm::vec3 _at) {
    eng::GameObject* torso = nullptr;
    auto part = [&](glm::vec3 _p, glm::vec3 _anchor) {
      eng::GameObject* go = eng::GameObject::Create("Part");
      go->transform.SetPosition(_at + _p);
      auto* c = go->AddComponent<eng::CapsuleCollider>();
      c->radius = 0.12f;
      c->height = 0.5f;
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->mass = 0.5f;
      if (torso) {
        auto* j = go->AddComponent<eng::ConeTwistJoint>();
        j->connectedBody = torso->GetComponent<eng::Rigidbody>();
        j->anchor = _anchor;
        j->axis = {0, 1, 0};
      }
      parts.push_back(rb);
      return go;
    };
    torso = part({0, 1.0f, 0}, {});
    part({0, 1.55f, 0}, {0, -0.27f, 0});
    part({-0.3f, 1.05f, 0}, {0, 0.25f, 0});
    part({0.3f, 1.05f, 0}, {0, 0.25f, 0});
    part({-0.12f, 0.45f, 0}, {0, 0.25f, 0});
    part({0.12f, 0.45f, 0}, {0, 0.25f, 0});
  }

  // Everything in motion again, as after a shot through the skittles.
  void Kick(int _round) {
    ball->SetVelocity({_round % 2 ? 9.0f : -7.0f, 0, 14});
    for (eng::Rigidbody* p : parts) p->SetVelocity(p->GetVelocity() + glm::vec3(0, 3, 0));
  }
};

void BM_PhysicsStepArena(benchmark::State& _state) {
  Arena arena;
  arena.world.Step(DT);  // builds the simulation
  int i = 0;
  for (auto _ : _state) {
    if (i % 60 == 0) arena.Kick(i / 60);
    arena.physics->FixedStep(DT);
    ++i;
  }
  _state.counters["bodies"] = static_cast<double>(arena.physics->SimulatedObjectCount());
  eng::Layers::ResetToDefaults();
}
BENCHMARK(BM_PhysicsStepArena)->Unit(benchmark::kMicrosecond);

// The aim line's worst frame: five casts, each reflected off what the last one hit, after a
// frame whose step moved the ragdolls (so the casts pay for bringing the scene up to date, as in
// the game). The frame itself is not timed.
void BM_PhysicsFiveRaycasts(benchmark::State& _state) {
  Arena arena;
  arena.world.Step(DT);
  uint32_t mask = eng::Layers::GetMask("Wall");
  int hits = 0, frame = 0;
  for (auto _ : _state) {
    _state.PauseTiming();
    if (frame % 60 == 0) arena.Kick(frame / 60);
    arena.world.Step(DT);
    ++frame;
    _state.ResumeTiming();
    glm::vec3 origin(0.1f, 0.3f, -6.0f), dir = glm::normalize(glm::vec3(0.6f, 0, 1));
    for (int k = 0; k < 5; ++k) {
      eng::RaycastHit hit;
      if (!eng::Physics::Raycast(origin, dir, 100.0f, mask, hit)) break;
      ++hits;
      glm::vec3 n(hit.normal.x, 0, hit.normal.z);
      dir = dir - 2.0f * glm::dot(dir, n) * n;
      origin = hit.point;
    }
    benchmark::DoNotOptimize(hits);
  }
  _state.counters["hits_per_iteration"] = static_cast<double>(hits) / static_cast<double>(_state.iterations());
  eng::Layers::ResetToDefaults();
}
BENCHMARK(BM_PhysicsFiveRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
