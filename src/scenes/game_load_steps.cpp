#include "scenes/game_load_steps.h"

#include "content/ball_skins.h"
#include "content/character_skins.h"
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
      // The skins' meshes and their icons, painted into the same registry: main thread.
      {"ball skins", 200.0f, [] { content::BallSkins(); }, false},
      {"character skins", 50.0f, [] { content::CharacterSkins(); }, false},
  };
}

}  // namespace scenes
