#include "economy/win_screen.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "economy/money/money_manager.h"
#include "economy/money/up_bar_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"

void WinScreen::Start() {
  if (eng::Button* b = buttonContinue.Get()) b->onClick.AddListener(this, [this] { ButtonContinue(); });
}

void WinScreen::SubscribeTo(LevelManager& _flow) {
  _flow.onWin.Subscribe(this, [this](int _countStrikes) { Init(_countStrikes); });
}

void WinScreen::OnEnable() { continuing = false; }

void WinScreen::Init(int _countStrikes) {
  const LevelManager* flow = LevelManager::Instance();
  SetRewardMoney(flow->rewardMoneyForLevel + _countStrikes * flow->rewardMoneyForStrike);
  continuing = false;
}

void WinScreen::SetRewardMoney(int _value) {
  rewardMoney = _value;
  if (eng::Text* t = moneyView.Get()) t->text = fmt::format("+{0}", _value);
}

void WinScreen::ButtonContinue() {
  // A second press would build a second level on top of the first.
  if (continuing) return;
  continuing = true;
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  using Lumo::UI::UIManager;
  if (UpBarManager* bar = upBarManager.Get())
    bar->UpdateViewMoney(std::make_shared<UIManager::ElementState>()->SetShow(UIManager::ElementState::EnTypeShow::SHOW));
  // The reward flies into the wallet from the screen's coin.
  Lumo::Money::MoneyManager::AddMoney(rewardMoney, moneyIcon.Get());
  LevelManager::Instance()->NextLevel();
}
