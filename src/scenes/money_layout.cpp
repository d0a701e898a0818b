/*
 * Builds the balance panel of the top bar and the coin fly-in, and ties both to the wallet. The
 * UpBarManager gets the wallet and the screen manager and drives the panel and its two labels; the
 * MoneyAnimation is handed to the wallet and ends its flights on the panel's coin. That coin's
 * rect is the shared point of the two halves, so it must exist before the animation is set up.
 */
#include "scenes/money_layout.h"

#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "economy/money/up_bar_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {
using eng::Color;
using namespace scenes::ui;

// ---- tuning ----
const Color BALANCE_COLOR = Color::Hex(0x2B3A55);
const Color GAIN_COLOR = Color::Hex(0xFFD23F);
const Color NOT_ENOUGH_COLOR = Color::Hex(0xFF3B3B);
constexpr float COUNTER_PULSE = 1.35f;
constexpr float COIN_SIZE = 96.0f;
}  // namespace

// `_canvas`, `_bar` and `_wallet` must not be null. With a centred rect the panel's right edge is
// 215 - 175 = 40 from the bar's edge and its top 120 - 60 = 60 below it.
MoneyLayout BuildMoney(eng::Transform* _canvas, eng::Transform* _bar, Lumo::Money::MoneyManager* _wallet,
                       Lumo::UI::UIManager* _screens) {
  MoneyLayout out;
  // The counter lives on an always active bar, so it hears the wallet while the panel is hidden.
  eng::UIRect* bar = Element("TopBar", _bar, Fill());
  // The panel in the top right corner, below the safe top; a tap on it is only counted.
  eng::Image* panel = Picture("MoneyPanel", &bar->gameObject->transform, At({1.0f, 1.0f}, {-215, -120}, {350, 120}), "panel_white");
  auto* tap = panel->gameObject->AddComponent<eng::Button>();
  tap->pressedScale = 0.97f;
  eng::Image* coin = Picture("Coin", &panel->gameObject->transform, At({0.0f, 0.5f}, {62, 0}, {100, 100}), "coin");
  // The coin lies on the tappable panel, so it leaves its taps to the panel's button.
  coin->raycastTarget = false;
  eng::Text* balance =
      Label("Balance", &panel->gameObject->transform, At({0.5f, 0.5f}, {48, 0}, {230, 100}), "0", 64.0f, BALANCE_COLOR);
  balance->shadowColor = Color::Clear();
  // The gain label hangs under the panel while it pops.
  eng::Text* gain =
      Label("Gain", &panel->gameObject->transform, At({0.5f, 0.0f}, {20, -10}, {300, 90}), "", 62.0f, GAIN_COLOR);
  // With the pivot at the top centre, the offset of -10 places the label's upper edge 10 units
  // under the panel, and a change of scale or height extends downward instead of over the balance.
  gain->GetComponent<eng::UIRect>()->pivot = {0.5f, 1.0f};
  gain->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
  gain->gameObject->SetActive(false);

  auto* upBar = bar->gameObject->AddComponent<economy::UpBarManager>();
  upBar->moneyParent = eng::Ref<eng::GameObject>(panel->gameObject);
  upBar->textCountMoney = eng::Ref<eng::Text>(balance);
  upBar->textCountAddMoney = eng::Ref<eng::Text>(gain);
  upBar->notEnoughMoneyColor = NOT_ENOUGH_COLOR;
  upBar->wallet = eng::Ref<Lumo::Money::MoneyManager>(_wallet);
  upBar->uiManager = eng::Ref<Lumo::UI::UIManager>(_screens);
  tap->onClick.AddListener(upBar, [upBar] { upBar->EventTapOnMoney(); });
  panel->gameObject->SetActive(false);  // the screens show it
  out.upBar = upBar;
  out.counterCoin = coin->GetComponent<eng::UIRect>();

  auto* animation = _canvas->gameObject->AddComponent<Lumo::Money::MoneyAnimation>();
  // An empty element at the canvas centre that serves as the start point when no other is given.
  animation->defaultStartTransform = eng::Ref<eng::UIRect>(
      Element("MoneyDefaultStart", _canvas, At({0.5f, 0.5f}, {0, 0}, {10, 10})));
  // The coin in the counter is both the place where flights end and the icon that pulses, up to
  // 1.35 of its size.
  animation->finishTransform = eng::Ref<eng::UIRect>(out.counterCoin);
  animation->finishIcon = eng::Ref<eng::UIRect>(out.counterCoin);
  animation->finishScale = COUNTER_PULSE;
  // A function instead of a stored object: each call makes a new coin under the parent it is
  // given.
  animation->iconPrefab = [](eng::Transform* _parent) {
    eng::Image* icon = Picture("FlyingCoin", _parent, At({0.5f, 0.5f}, {0, 0}, {COIN_SIZE, COIN_SIZE}), "coin");
    // Coins in flight cross other widgets and must not catch their taps.
    icon->raycastTarget = false;
    return icon->gameObject;
  };
  _wallet->moneyAnimation = eng::Ref<Lumo::Money::MoneyAnimation>(animation);
  return out;
}

}  // namespace scenes
