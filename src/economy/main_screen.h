#pragma once
// The home screen: the level caption ("Level 3"), the settings button, and the shop button with
// its badge counting the skins the chest has opened since the game started.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace level {
class LevelManager;
}  // namespace level

namespace economy {

class ShopManager;

class MainScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Text> textLevel;
  eng::Ref<eng::Button> buttonSettings;       // opens settingsWindow
  eng::Ref<eng::GameObject> settingsWindow;  // carries a SettingsWindow
  eng::Ref<eng::Button> buttonShop;
  eng::Ref<eng::GameObject> shopScreen;
  eng::Ref<eng::GameObject> checkParent;  // the badge
  eng::Ref<eng::Text> countOpenedItems;   // its number
  eng::Ref<level::LevelManager> levelManager;  // its level and touch input
  eng::Ref<ShopManager> shopManager;     // the new skins the badge counts

  // textLevel = "{0} {1}" with the translation of "Level" and CurrentLevel + 1.
  void UpdateTextLevel();
  // The badge shows `_count` when it is above 0.
  void SetCountOpenedItems(int _count);
  // Opens the shop (the play area waits until the shop's back button) and clears the badge.
  void ButtonShop();
  void ButtonSettings();

  void Start() override;
  void OnEnable() override;
};

}  // namespace economy
