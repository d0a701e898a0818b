#include "economy/reward_money.h"

#include "core/wiring_check.h"
#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "engine/scene/game_object.h"

namespace economy {

void GrantMoney(Lumo::Money::MoneyManager* _wallet, int _count, eng::UIRect* _start) {
  if (_count < 1) return;
  Lumo::Money::MoneyManager::AddMoneyWithoutAnimation(_count);
  if (!core::WiringCheck(_wallet != nullptr, "MONEY", "a reward has no wallet whose coins fly in")) return;
  Lumo::Money::MoneyAnimation* flight = _wallet->moneyAnimation.Get();
  if (flight && flight->gameObject->ActiveInHierarchy()) flight->Play({}, _start);
}

}  // namespace economy
