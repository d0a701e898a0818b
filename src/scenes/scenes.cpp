/*
 * Registers the scene builders by name, adds the development tools when asked, and loads the first
 * scene. Registration comes before loading because LoadScene picks a scene by name.
 */
#include "scenes/scenes.h"

#include "engine/app/app.h"
#include "engine/scene/game_object.h"
#include "platform/boot/fps_display.h"
#include "platform/boot/screen_shot.h"
#include "scenes/boot_scene.h"
#include "scenes/demo_arena.h"
#include "scenes/demo_ui.h"
#include "scenes/game_load_steps.h"
#include "scenes/game_scene.h"

namespace scenes {
namespace {
// The development flavour's frame-time overlay and screenshot key, kept across scene loads.
void AddDevTools(eng::World& _world) {
  // Declared outside the build scope because the object is handed to the world after that scope
  // has closed.
  eng::GameObject* tools = nullptr;
  {
    eng::BuildScope scope;
    tools = eng::GameObject::Create("DevTools");
    tools->AddComponent<platform::FPSDisplay>();
    tools->AddComponent<platform::ScreenShot>()->multiply = 1;
  }
  _world.KeepAcrossLoads(tools);
}
}  // namespace

void RegisterAll(eng::App& _app) {
  eng::World& world = _app.GetWorld();
  world.RegisterScene(GAME_SCENE, [] { BuildGameScene(); }, GameSceneLoadSteps());
  // The lambda below copies this string, since it runs after this function's locals are gone.
  const std::string next = _app.Options().bootNextScene.empty() ? GAME_SCENE : _app.Options().bootNextScene;
  world.RegisterScene(BOOT_SCENE, [next] { BuildBootScene(next); });
  world.RegisterScene("DemoArena", [] { BuildDemoArena(); });
  world.RegisterScene("DemoUi", [] { BuildDemoUi(); });
  if (_app.Options().dev) AddDevTools(world);
  const std::string& demo = _app.Options().demo;
  // An unknown demo name falls through to the boot scene, just as an empty one does.
  world.LoadScene(demo == "arena" ? "DemoArena" : demo == "ui" ? "DemoUi" : BOOT_SCENE);
}

}  // namespace scenes
