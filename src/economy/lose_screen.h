#pragma once
// The screen of a lost sublevel: a second chance (once per level) or a restart of the level.
// The second chance is paid for with a rewarded advert; a restart may bring an interstitial.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

class LoseScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Button> buttonSecondChance;
  eng::Ref<eng::Button> buttonRestart;

  void ButtonSecondChance();
  void ButtonRestart();

  void Start() override;
  // The second-chance button shows only while this level's second chance is unused.
  void OnEnable() override;
};
