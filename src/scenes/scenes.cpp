#include "scenes/scenes.h"

#include "engine/app/app.h"
#include "scenes/demo_arena.h"

namespace scenes {

void RegisterAll(eng::App& _app) {
  eng::World& world = _app.GetWorld();
  world.RegisterScene("Game", [] {});
  world.RegisterScene("DemoArena", [] { BuildDemoArena(); });
  world.LoadScene(_app.Options().demo == "arena" ? "DemoArena" : "Game");
}

}  // namespace scenes
