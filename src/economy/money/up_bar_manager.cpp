/*
 * Turns wallet and screen events into changes of the money panel. Awake records the labels' scene
 * colours and then subscribes; after that the events drive the labels and the panel. The gain pop
 * and the balance flash are tween sequences built on the recorded colours, and the pop's handle is
 * kept so that a new gain can stop the one still running.
 */
#include "economy/money/up_bar_manager.h"

#include <fmt/format.h>

#include "core/wiring_check.h"
#include "economy/money/money_manager.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "platform/analytics_eventer.h"

namespace economy {

namespace {
// Blends all four channels, so the same tween serves both a change of colour and a fade of alpha.
eng::TweenHandle ColorTo(eng::Text* _text, eng::Color _color, float _duration) {
  eng::Ref<eng::Text> ref(_text);
  return eng::Tweens::To<glm::vec4>(
      _text, [ref] { return ref ? ref->color.ToVec4() : glm::vec4(1.0f); },
      [ref](glm::vec4 _c) {
        if (ref) ref->color = eng::Color::FromVec4(_c);
      },
      _color.ToVec4(), _duration);
}

eng::TweenHandle AnchoredYTo(eng::UIRect* _rect, float _y, float _duration) {
  eng::Ref<eng::UIRect> ref(_rect);
  return eng::Tweens::To<float>(
      _rect, [ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
      [ref](float _v) {
        if (ref) ref->anchoredPosition.y = _v;
      },
      _y, _duration);
}
}  // namespace

void UpBarManager::Awake() {
  // Taken before this panel's tweens run, since a colour read during a flash or a fade would be a
  // half-blended one.
  if (eng::Text* t = textCountMoney.Get()) defaultMoneyColor = t->color;
  if (eng::Text* t = textCountAddMoney.Get()) defaultAddMoneyColor = t->color;

  using Lumo::Money::MoneyManager;
  if (MoneyManager* shown = core::Wired(wallet, "MONEY", "the money panel has no wallet")) {
    // The counter follows the money that has reached it, so it counts a reward up as its coins
    // land; the balance itself is already stored.
    shown->OnChangingShownMoney.Subscribe(this, [this](int _money) {
      if (eng::Text* t = textCountMoney.Get()) t->text = fmt::format("{0}", _money);
    });
    shown->OnAddingShownMoney.Subscribe(this, [this](int _count) { ShowCountAddMoney(_count); });
    shown->OnNotEnoughMoney.Subscribe(this, [this] { FlashNotEnough(); });
  }
  if (Lumo::UI::UIManager* screens = core::Wired(uiManager, "MONEY", "the money panel has no screen manager"))
    screens->OnChangeViewMoney.Subscribe(this, [this](Lumo::UI::UIManager::State _state) { UpdateViewMoney(std::move(_state)); });
}

void UpBarManager::ShowCountAddMoney(int _count) {
  eng::Text* label = textCountAddMoney.Get();
  if (!label) return;
  label->text = fmt::format("+{0}", _count);
  const eng::Color faded = defaultAddMoneyColor.WithAlpha(0.0f);
  // Two sequences on one label would pull its position and colour both ways at once, so the old
  // one is stopped first.
  sequence.Kill(false);

  eng::UIRect* rect = label->GetComponent<eng::UIRect>();
  eng::Ref<eng::GameObject> object(label->gameObject);
  eng::SequenceHandle s = eng::Tweens::Sequence();
  s.AppendCallback([object] {
    if (object) object->SetActive(true);
  });
  if (rect) s.Append(AnchoredYTo(rect, downPositionAddMoneyView, 0.3f));
  // Joined to the move before it: the label drops and takes its colour together over 0.3 s, holds
  // for 1 s, then rises and fades together over 0.3 s.
  s.Join(ColorTo(label, defaultAddMoneyColor, 0.3f));
  s.AppendInterval(1.0f);
  if (rect) s.Append(AnchoredYTo(rect, upPositionAddMoneyView, 0.3f));
  s.Join(ColorTo(label, faded, 0.3f));
  s.OnComplete([object] {
    if (object) object->SetActive(false);
  });
  sequence = s;
}

void UpBarManager::FlashNotEnough() {
  eng::Text* balance = textCountMoney.Get();
  if (!balance) return;
  // Each pass takes twice timeSwapColor, so the two passes last 0.2 s with the default of 0.05.
  eng::Tweens::Sequence()
      .Append(ColorTo(balance, notEnoughMoneyColor, timeSwapColor))
      .Append(ColorTo(balance, defaultMoneyColor, timeSwapColor))
      .SetLoops(2, eng::LoopType::RESTART);
}

void UpBarManager::UpdateViewMoney(Lumo::UI::UIManager::State _state) {
  eng::GameObject* panel = moneyParent.Get();
  if (!panel) return;
  panel->SetActive(_state && _state->ShowType != Lumo::UI::UIManager::ElementState::EnTypeShow::HIDE);
}

void UpBarManager::EventTapOnMoney() { platform::AnalyticsEventer::AddLog("TapOnMoney", {}); }

}  // namespace economy
