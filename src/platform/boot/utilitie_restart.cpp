/*
 * Hooks up the button on its own object so that a press reloads the active scene; without a button
 * it only logs a warning.
 */
#include "platform/boot/utilitie_restart.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace platform {

void UtilitieRestart::Start() {
  buttonRestart = GetComponent<eng::Button>();
  if (eng::Button* b = buttonRestart.Get())
    b->onClick.AddListener(this, [this] { ButtonRestart(); });
  else
    eng::Log::Warning("BOOT", "restart on '{}' has no button", gameObject->name);
}

void UtilitieRestart::ButtonRestart() {
  eng::World& world = eng::World::Current();
  // With no active scene a press does nothing.
  if (eng::Scene* scene = world.GetActiveScene()) world.LoadScene(scene->Name());
}

}  // namespace platform
