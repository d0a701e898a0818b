#pragma once
// The star rating window: the player picks one to five stars, then confirms. Enough stars
// (`minCountStars`) open the game's store page; any confirmed rating is stored as "RateUs", so the
// prompt never comes back. Closing it another way leaves "RateUs" alone.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

namespace platform {

class AndroidRateWindow : public eng::Component {
 public:
  // Set in the scene.
  std::vector<eng::Ref<eng::Button>> stars;  // left to right; each one's first child is its filled star
  int minCountStars = 5;                     // fewest stars that open the store page
  eng::Ref<eng::Button> buttonRate;          // the confirm button, hidden until a star is chosen

  int currentCountStars = 0;  // chosen so far; 0: none

  void ButtonStar(int countStars);
  void ButtonRate();
  // The window was closed by its close action (bound in the scene).
  void CloseEvent();

  void OnEnable() override;
  void Start() override;

 private:
  void ShowStars(int _count);
};

}  // namespace platform
