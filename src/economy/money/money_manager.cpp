/*
 * Keeps the balance and, beside it, the part whose coins have not landed; the counter shows the
 * difference. A reward that is to be flown goes through Credit, which raises both, and each
 * landing coin then calls Reveal to shrink the held-back part. Payments pass CheckMoney and go on
 * to SetMoney, where credits and payments meet to raise the events and write the store. Start
 * loads the balance without SetMoney, so loading writes nothing and counts as neither a gain nor a
 * spend.
 */
#include "economy/money/money_manager.h"

#include <algorithm>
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
  // A negative count would pass the check and then raise the balance: taking -5 from 10 would
  // leave 15.
  if (_count < 0) return false;
  if (!CheckMoney(_count)) return false;
  MoneyManager* wallet = Instance();
  wallet->SetMoney(wallet->money - _count);
  return true;
}

void MoneyManager::AddMoney(int _count, eng::UIRect* _startPosition) {
  if (_count < 1) return;
  // At the cap the credit can be smaller than the reward, so only the credited part is flown; a
  // credit of 0 flies nothing.
  const int credited = Instance()->Credit(_count, false);
  FlyInMoney(credited, _startPosition);
}

void MoneyManager::AddMoneyUnshown(int _count) {
  if (_count < 1) return;
  Instance()->Credit(_count, false);
}

void MoneyManager::FlyInMoney(int _count, eng::UIRect* _startPosition) {
  if (_count < 1) return;
  MoneyManager* wallet = Instance();
  MoneyAnimation* animation = wallet->moneyAnimation.Get();
  if (!animation || !animation->gameObject->ActiveInHierarchy()) {
    eng::Log::Warning("MONEY", "no active money animation; showing {} at once", _count);
    wallet->OnAddingShownMoney.Invoke(_count);
    wallet->Reveal(_count);
    return;
  }
  eng::Ref<MoneyManager> ref(wallet);
  animation->Play({}, _startPosition, [ref, _count](int _landed, int _coins) {
    MoneyManager* w = ref.Get();
    if (!w) return;
    if (_landed == 1) w->OnAddingShownMoney.Invoke(_count);
    // Each coin brings its share; together they bring exactly `_count`.
    const auto upTo = [&](int _k) { return static_cast<int>(static_cast<int64_t>(_count) * _k / _coins); };
    // For 25 over 10 coins the running totals go 2, 5, 7, 10 and on to 25, so the coins bring 2,
    // 3, 2, 3 and so on. The product is taken in 64 bits because a large count times the coin
    // number can pass the range of int.
    w->Reveal(upTo(_landed) - upTo(_landed - 1));
  });
}

void MoneyManager::ShowMoney(int _count) {
  if (_count < 1) return;
  Instance()->Reveal(_count);
}

void MoneyManager::AddMoneyWithoutAnimation(int _count) {
  if (_count < 1) return;
  MoneyManager* wallet = Instance();
  const int credited = wallet->Credit(_count, true);
  if (credited > 0) wallet->OnAddingShownMoney.Invoke(credited);
}

int MoneyManager::GetMoney() { return Instance()->money; }

int MoneyManager::GetShownMoney() {
  const MoneyManager* wallet = Instance();
  return wallet->money - wallet->unshown;
}

int MoneyManager::Credit(int _count, bool _shown) {
  const int64_t sum = static_cast<int64_t>(money) + _count;
  int target = static_cast<int>(sum);
  if (sum > INT_MAX) {
    eng::Log::Warning("MONEY", "a credit of {} would pass the largest balance; capped at {}", _count, INT_MAX);
    target = INT_MAX;
  }
  // With 2147483600 in the wallet, a credit of 100 stops at 2147483647 and 47 is returned.
  const int credited = target - money;
  // Kept off the counter before the balance moves, so the counter never shows it early.
  if (!_shown) unshown += credited;
  SetMoney(target);
  return credited;
}

void MoneyManager::Reveal(int _count) {
  // Held to what is still unshown: if a payment has cut that to 30, coins bringing 50 reveal only
  // 30.
  unshown -= std::min(std::max(_count, 0), unshown);
  RaiseShown();
}

void MoneyManager::RaiseShown() {
  const int shown = money - unshown;
  if (shown == lastShown) return;
  lastShown = shown;
  OnChangingShownMoney.Invoke(shown);
}

void MoneyManager::SetMoney(int _value) {
  const int old = money;
  if (_value > old)
    OnAddingMoney.Invoke(_value - old);
  else if (_value < old)
    OnSpentMoney.Invoke();
  // With 120 in the wallet and 50 of it flying, paying 100 leaves 20; unshown is then cut from 50
  // to 20 and the counter goes from 70 to 0.
  money = _value;
  // A payment may take money whose coins are still flying: what is gone cannot be shown later.
  unshown = std::min(unshown, money);
  OnChangingMoney.Invoke(_value);
  // One line per change: a spend said before it is stored and a gain after, so no line ever
  // claims more money than the store holds (the crash test reads them against it).
  if (_value < old) eng::Log::Info("MONEY", "{} -> {}", _value - old, _value);
  Save::SaveManager::SetKey(core::keys::MONEY, _value);
  if (_value > old) eng::Log::Info("MONEY", "+{} -> {}", _value - old, _value);
  RaiseShown();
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
  unshown = 0;
  loaded = true;
  OnChangingMoney.Invoke(money);
  // Set and raised directly, because RaiseShown would stay silent for a loaded balance of 0, which
  // equals the initial lastShown.
  lastShown = money;
  OnChangingShownMoney.Invoke(money);

  using Audio::AudioManager;
  OnSpentMoney.Subscribe(this, [] { AudioManager::Play(AudioManager::EnFixedClip::SPENT_MONEY); });
  OnNotEnoughMoney.Subscribe(this, [] {
    AudioManager::Play(AudioManager::EnFixedClip::NOT_ENOUGH_MONEY);
    Vibrate::VibrateManager::VibrateNope();
  });
}

}  // namespace Lumo::Money
