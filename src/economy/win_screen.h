#pragma once
// The screen that closes a won level: shows the money the level pays and, on continue, moves on
// to the next level. The wallet, the x5 advert, the skin progress bar and the skin offer come
// with the economy screens; this holds the reward and the way on.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Text;
class UIRect;
}  // namespace eng
class LevelManager;
class UpBarManager;

class WinScreen : public eng::Component {
 public:
  // Set in the scene; any may be absent.
  eng::Ref<eng::Button> buttonContinue;
  eng::Ref<eng::Text> moneyView;  // "+{0}"
  eng::Ref<eng::UIRect> moneyIcon;  // where the reward's coins start
  eng::Ref<UpBarManager> upBarManager;

  // Takes the reward of each win from the flow; called by the scene.
  void SubscribeTo(LevelManager& _flow);
  // The reward of this win; runs on the flow's onWin, before the screen shows.
  void Init(int _countStrikes);
  int RewardMoney() const { return rewardMoney; }
  void SetRewardMoney(int _value);
  // Builds the next level and returns to the main screen; later presses of this showing are ignored.
  void ButtonContinue();

  void Start() override;
  void OnEnable() override;

 private:
  int rewardMoney = 0;
  bool continuing = false;
};
