#pragma once
// The home screen: the level caption ("Level 3"). The shop and settings buttons and the new-skin
// badge come with the shop and the settings window.
#include "engine/core/component.h"

namespace eng {
class Text;
}

class MainScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Text> textLevel;

  // textLevel = "{0} {1}" with the translation of "Level" and CurrentLevel + 1.
  void UpdateTextLevel();

  void Start() override;
  void OnEnable() override;
};
