#pragma once
// The screen of a lost sublevel: the selected ball's picture, a second chance for a rewarded
// advert (once per level; the button's countdown ring may withdraw it), or a restart of the level,
// which may bring an interstitial.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace level {
class LevelManager;
}  // namespace level
namespace platform {
class RateManager;
}  // namespace platform

namespace economy {

class ShopManager;

class LoseScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Image> ballIcon;  // the selected ball skin ("IndexSelectedBall")
  eng::Ref<eng::Button> buttonSecondChance;
  eng::Ref<eng::Button> buttonRestart;
  eng::Ref<level::LevelManager> levelManager;
  eng::Ref<ShopManager> shopManager;  // the ball skins the icon shows
  eng::Ref<platform::RateManager> rateManager;

  void ButtonSecondChance();
  void ButtonRestart();

  void Start() override;
  // The second-chance button shows only while this level's second chance is unused; the icon
  // follows the selected ball.
  void OnEnable() override;

 private:
  level::LevelManager* Flow() const;
};

}  // namespace economy
