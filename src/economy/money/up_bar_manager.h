#pragma once
// The money counter of the top bar: the balance label (the money whose coins have landed: it
// counts a reward up coin by coin), a "+{0}" gain label that pops down and fades away over 1.6 s
// as a gain reaches the counter, a double flash of the balance when a price cannot be paid, and
// the panel shown or hidden with each screen. Subscribes when created, so it must exist before
// the wallet's first frame, which is when the loaded balance arrives.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/tween/sequence.h"
#include "ui/ui_manager.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace Lumo::Money {
class MoneyManager;
}  // namespace Lumo::Money

namespace economy {

class UpBarManager : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::GameObject> moneyParent;    // the whole money panel
  eng::Ref<eng::Text> textCountMoney;       // the balance
  eng::Ref<eng::Text> textCountAddMoney;    // the gain label, inactive while nothing is added
  eng::Color notEnoughMoneyColor = eng::Color::White();
  float timeSwapColor = 0.05f;              // seconds of each colour change of the flash
  float upPositionAddMoneyView = -10.0f;    // anchored y of the gain label while hidden
  float downPositionAddMoneyView = -47.0f;  // ... and while shown
  eng::Ref<Lumo::Money::MoneyManager> wallet;  // whose balance and gains it shows
  eng::Ref<Lumo::UI::UIManager> uiManager;     // whose screens say whether it shows

  // The gain-label pop for `_count`; a pop still running is cut short.
  void ShowCountAddMoney(int _count);
  // Shows the money panel unless `_state` is none or HIDE.
  void UpdateViewMoney(Lumo::UI::UIManager::State _state);
  // A tap on the money panel: the analytics event "TapOnMoney".
  void EventTapOnMoney();

  void Awake() override;

 private:
  void FlashNotEnough();

  eng::Color defaultAddMoneyColor = eng::Color::White();
  eng::Color defaultMoneyColor = eng::Color::White();
  eng::SequenceHandle sequence;
};

}  // namespace economy
