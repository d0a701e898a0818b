#pragma once
// The wallet: the player's one integer balance, stored under "Money" after every change (never on
// loading), the affordability test, payments, and credits that arrive at the end of a coin fly-in.
// Listeners hear every change through four events; the statics work on the scene's instance.
//
// Order of a change from old to new: OnAddingMoney (new - old) or OnSpentMoney first, while the
// balance still reads old; then the balance changes; then OnChangingMoney (new); then the write.
// The balance is 0 until the wallet's first frame, when it is loaded and OnChangingMoney is raised
// once. It never goes negative and stays within int: a credit past the limit is capped.
#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {
class UIRect;
}

namespace Lumo::Money {

class MoneyAnimation;

class MoneyManager : public core::Singleton<MoneyManager> {
 public:
  // Set in the scene.
  int startMoney = 100;          // balance of a player with no stored "Money"
  int defaultMoneyForAds = 100;  // what the shop's free-money advert grants
  eng::Ref<MoneyAnimation> moneyAnimation;

  eng::Event<int> OnChangingMoney;  // the new balance, after every change and once on loading
  eng::Event<int> OnAddingMoney;    // the amount gained, before the balance rises
  eng::Event<> OnSpentMoney;        // before the balance falls
  eng::Event<> OnNotEnoughMoney;    // an affordability test failed

  // Whether the balance covers `_money`; raises OnNotEnoughMoney when it does not.
  static bool CheckMoney(int _money);
  // Pays `_count` when it can. A negative count is refused without any event; 0 passes (the
  // balance is written again and OnChangingMoney raised, but nothing is spent).
  static bool TakeMoney(int _count);
  // Credits `_count` (below 1: nothing) when the fly-in whose coins start at `_startPosition`
  // (none: the animation's default start) has launched its last coin, about 1 s later. The
  // credit adds to the balance as it stands then. Without an animation it credits at once.
  static void AddMoney(int _count, eng::UIRect* _startPosition);
  // Credits `_count` (below 1: nothing) at once.
  static void AddMoneyWithoutAnimation(int _count);
  static int GetMoney();

  // Loads the balance (first frame) and hooks the default sound and vibration reactions.
  void Start() override;
  bool IsLoaded() const { return loaded; }

 private:
  int Money() const { return money; }
  // The one way the balance changes after loading (see the order above).
  void SetMoney(int _value);
  void Credit(int _count);
  static int LoadStoredMoney(int _default);

  int money = 0;
  bool loaded = false;
};

}  // namespace Lumo::Money
