#include "scenes/scenes.h"

#include "engine/app/app.h"
#include "scenes/demo_arena.h"
#include "scenes/game_scene.h"

namespace scenes {

void RegisterAll(eng::App& _app) {
  eng::World& world = _app.GetWorld();
  world.RegisterScene(GAME_SCENE, [] { BuildGameScene(); });
  world.RegisterScene("DemoArena", [] { BuildDemoArena(); });
  world.LoadScene(_app.Options().demo == "arena" ? "DemoArena" : GAME_SCENE);
}

}  // namespace scenes
