#pragma once
// Everything the level play needs from content, in one call for the scene assembly.
//
// The game scene sets, besides what FillSpawner fills:
//   Spawner:  cam (the camera rig object), ball (MoveController), levelParentFirst and
//             levelParentSecond (two empty objects), aimView (AimView), currentSkin
//             (ShopManager::CurrentCharacterItem).
//   LevelManager: playerInput, ball, spawner, chackerBig / chackerSmall (CreateStrikeBurst /
//             CreateClearBurst), tutorialHand, gameScreen (with GameScreen), chestScreen (with
//             ChestScreen, whose winScreen is the win screen's object), winScreen (with
//             WinScreen), loseScreen (with LoseScreen), iconHand and iconStar (sprites); the game
//             screen, win screen and sublevels view then SubscribeTo it.
//   ShopManager: itemsCharacters = CharacterSkins().
// The camera rig frames an arena from CAMERA_RIG_POSITION looking at CAMERA_RIG_TARGET (relative
// to the arena's holder), with CAMERA_FIELD_OF_VIEW.
#include <glm/vec3.hpp>

namespace level {
class Spawner;
}  // namespace level

namespace content {

inline constexpr glm::vec3 CAMERA_RIG_POSITION{0.0f, 19.5f, -15.5f};
inline constexpr glm::vec3 CAMERA_RIG_TARGET{0.0f, 0.0f, 1.2f};
inline constexpr float CAMERA_FIELD_OF_VIEW = 50.0f;

// Templates, environments, block materials, levelOffset and the animation variant counts.
void FillSpawner(level::Spawner& _spawner);

}  // namespace content
