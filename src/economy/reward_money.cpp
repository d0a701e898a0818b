/*
 * Credits a reward through the wallet, which stores it and puts it on the counter before any coin
 * flies, then plays a flight without callbacks, purely for show, if the animation is active.
 */
#include "economy/reward_money.h"

#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "engine/scene/game_object.h"

namespace economy {

void GrantMoney(int _count, eng::UIRect* _start) {
  if (_count < 1) return;
  Lumo::Money::MoneyManager::AddMoneyWithoutAnimation(_count);
  Lumo::Money::MoneyManager* wallet = Lumo::Money::MoneyManager::Instance();
  Lumo::Money::MoneyAnimation* flight = wallet ? wallet->moneyAnimation.Get() : nullptr;
  if (flight && flight->gameObject->ActiveInHierarchy()) flight->Play({}, _start);
}

}  // namespace economy
