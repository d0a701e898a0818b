#pragma once
// The settings window and the rating window of the game scene, with their scene values: the
// levels at which the rating prompt comes and the links the settings window opens.
#include <vector>

namespace eng {
class GameObject;
class Light;
class Transform;
}  // namespace eng

namespace platform {
class RateManager;
}  // namespace platform
namespace Lumo::Vibrate {
class VibrateManager;
}  // namespace Lumo::Vibrate

namespace scenes {

// Levels (CurrentLevel, counted from 0) at which the rating prompt is due: after the third and the
// sixth win, when a player has seen enough of the game to judge it...
inline const std::vector<int> RATE_SPECIFIC_LEVELS = {3, 6};
// ...and then at every tenth level.
inline constexpr int RATE_DIVIDER_LEVEL = 10;
// Where "More games" and "Privacy policy" lead. Placeholders on a reserved domain until the
// publisher's pages exist; a store build sets the real ones here.
inline constexpr const char* LINK_MORE_GAMES = "https://ricochet-game.example/more-games";
inline constexpr const char* LINK_PRIVACY_POLICY = "https://ricochet-game.example/privacy-policy";

struct SettingsWindows {
  eng::GameObject* settings = nullptr;
  platform::RateManager* rating = nullptr;  // its currentLevel is left to the scene
};

// Builds both windows under the screen manager's object (hidden, as windows wait) and sets up the
// rating manager. `_vibrate` is the switch the settings window flips.
SettingsWindows BuildSettingsAndRatingWindows(eng::Transform* _screens, eng::Light* _mainLight,
                                              Lumo::Vibrate::VibrateManager* _vibrate);

}  // namespace scenes
