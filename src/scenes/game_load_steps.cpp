#include "scenes/game_load_steps.h"

#include "content/sounds/game_sounds.h"
#include "content/sprites/sprite_painter.h"

namespace scenes {

// Weights are the milliseconds each usually takes on the desktop, so the bar moves evenly.
std::vector<eng::SceneLoadStep> GameSceneLoadSteps() {
  return {
      // Pure arithmetic into clips nobody shares yet: safe beside the main thread.
      {"sounds", 30.0f, [] { content::sounds::GameSounds(); }, true},
      // Fills the sprite registry the interface reads: main thread.
      {"sprites", 40.0f, [] { content::PaintSprites(); }, false},
  };
}

}  // namespace scenes
