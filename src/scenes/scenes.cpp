#include "scenes/scenes.h"

#include "engine/app/app.h"

namespace scenes {

void RegisterAll(eng::App& _app) {
  eng::World& world = _app.GetWorld();
  world.RegisterScene("Game", [] {});
  world.LoadScene("Game");
}

}  // namespace scenes
