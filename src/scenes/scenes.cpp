#include "scenes/scenes.h"

#include "engine/app/app.h"
#include "scenes/demo_arena.h"
#include "scenes/demo_ui.h"
#include "scenes/game_scene.h"

namespace scenes {

void RegisterAll(eng::App& _app) {
  eng::World& world = _app.GetWorld();
  world.RegisterScene(GAME_SCENE, [] { BuildGameScene(); });
  world.RegisterScene("DemoArena", [] { BuildDemoArena(); });
  world.RegisterScene("DemoUi", [] { BuildDemoUi(); });
  const std::string& demo = _app.Options().demo;
  world.LoadScene(demo == "arena" ? "DemoArena" : demo == "ui" ? "DemoUi" : GAME_SCENE);
}

}  // namespace scenes
