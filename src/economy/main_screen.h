#pragma once
// The home screen: the level caption ("Level 3") and the settings button. The shop button and the
// new-skin badge come with the shop.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class MainScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Text> textLevel;
  eng::Ref<eng::Button> buttonSettings;       // opens settingsWindow
  eng::Ref<eng::GameObject> settingsWindow;  // carries a SettingsWindow

  // textLevel = "{0} {1}" with the translation of "Level" and CurrentLevel + 1.
  void UpdateTextLevel();
  void ButtonSettings();

  void Start() override;
  void OnEnable() override;
};
