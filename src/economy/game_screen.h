#pragma once
// The screen shown during play: back button, current and next level numbers, the keys panel that
// slides in when a key is picked up, and the strike badge.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UIRect;
}  // namespace eng
namespace level {
class LevelManager;
}  // namespace level

namespace economy {

class GameScreen : public eng::Component {
 public:
  // Set in the scene; any may be absent.
  eng::Ref<eng::Button> buttonBack;
  eng::Ref<eng::Text> textCurrentLevel;
  eng::Ref<eng::Text> textNextLevel;
  float moveKeysTime = 0.5f;  // seconds per slide of the keys panel
  float showKeysTime = 1.0f;  // seconds the panel stays in
  eng::Ref<eng::UIRect> keysBackground;
  std::vector<eng::Ref<eng::GameObject>> keysIcons;  // first child of each: the collected mark
  eng::Ref<eng::UIRect> strikeIcon;
  eng::Ref<level::LevelManager> levelManager;  // set by SubscribeTo

  // Shows the flow's strikes, key pickups and level; the back button closes its level. Called by
  // the scene, which builds the screen hidden.
  void SubscribeTo(level::LevelManager& _flow);
  // Marks the first `_countKeys` slots and slides the panel in and out again.
  void ShowKeys(int _countKeys);
  // Pops the strike badge up and away (1.2 s).
  void ShowStrike();
  void ButtonBack();

  void Start() override;
  void OnEnable() override;

 private:
  float showPosX = 0.0f;
  float hidePosX = 0.0f;
};

}  // namespace economy
