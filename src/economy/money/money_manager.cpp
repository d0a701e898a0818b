#include "economy/money/money_manager.h"

#include <climits>
#include <cstdint>

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/vibrate_manager.h"
#include "economy/money/money_animation.h"
#include "engine/core/log.h"

namespace Lumo::Money {

bool MoneyManager::CheckMoney(int _money) {
  MoneyManager* wallet = Instance();
  if (wallet->money >= _money) return true;
  wallet->OnNotEnoughMoney.Invoke();
  return false;
}

bool MoneyManager::TakeMoney(int _count) {
  if (_count < 0) return false;
  if (!CheckMoney(_count)) return false;
  MoneyManager* wallet = Instance();
  wallet->SetMoney(wallet->money - _count);
  return true;
}

void MoneyManager::AddMoney(int _count, eng::UIRect* _startPosition) {
  if (_count < 1) return;
  MoneyManager* wallet = Instance();
  MoneyAnimation* animation = wallet->moneyAnimation.Get();
  if (!animation || !animation->gameObject->ActiveInHierarchy()) {
    // No fly-in to wait for: a reward must still reach the wallet.
    eng::Log::Warning("MONEY", "no active money animation; crediting {} at once", _count);
    wallet->Credit(_count);
    return;
  }
  eng::Ref<MoneyManager> ref(wallet);
  animation->Play(
      [ref, _count] {
        if (MoneyManager* w = ref.Get()) w->Credit(_count);
      },
      _startPosition);
}

void MoneyManager::AddMoneyWithoutAnimation(int _count) {
  if (_count < 1) return;
  Instance()->Credit(_count);
}

int MoneyManager::GetMoney() { return Instance()->money; }

void MoneyManager::Credit(int _count) {
  const int64_t sum = static_cast<int64_t>(money) + _count;
  if (sum > INT_MAX) {
    eng::Log::Warning("MONEY", "a credit of {} would pass the largest balance; capped at {}", _count, INT_MAX);
    SetMoney(INT_MAX);
    return;
  }
  SetMoney(static_cast<int>(sum));
}

void MoneyManager::SetMoney(int _value) {
  const int old = money;
  if (_value > old)
    OnAddingMoney.Invoke(_value - old);
  else if (_value < old)
    OnSpentMoney.Invoke();
  money = _value;
  OnChangingMoney.Invoke(_value);
  Save::SaveManager::SetKey(core::keys::MONEY, _value);
}

int MoneyManager::LoadStoredMoney(int _default) {
  using Save::SaveManager;
  if (!SaveManager::HasKey(core::keys::MONEY)) return _default;
  // The store answers a value of another type with the default: two different defaults tell.
  const int low = SaveManager::GetKey(core::keys::MONEY, INT_MIN);
  const int high = SaveManager::GetKey(core::keys::MONEY, INT_MAX);
  if (low != high) {
    eng::Log::Warning("MONEY", "stored Money is not an integer; starting from {}", _default);
    return _default;
  }
  if (low < 0) {
    eng::Log::Warning("MONEY", "stored Money {} is negative; starting from {}", low, _default);
    return _default;
  }
  return low;
}

void MoneyManager::Start() {
  int start = startMoney;
  if (start < 0) {
    eng::Log::Warning("MONEY", "startMoney {} is negative; using 0", start);
    start = 0;
  }
  money = LoadStoredMoney(start);
  loaded = true;
  OnChangingMoney.Invoke(money);

  using Audio::AudioManager;
  OnSpentMoney.Subscribe(this, [] { AudioManager::Play(AudioManager::EnFixedClip::SPENT_MONEY); });
  OnNotEnoughMoney.Subscribe(this, [] {
    AudioManager::Play(AudioManager::EnFixedClip::NOT_ENOUGH_MONEY);
    Vibrate::VibrateManager::VibrateNope();
  });
}

}  // namespace Lumo::Money
