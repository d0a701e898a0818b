#pragma once
// The wallet: the player's one integer balance, stored under "Money" after every change (never on
// loading), the affordability test, payments, and rewards. A reward is in the balance and stored
// the moment the game commits to it, so a crash never loses money the player was promised; its
// coins then fly to the counter, which counts it up as they land. So the wallet also keeps the
// balance the counter shows: the balance less the money whose coins have not landed yet.
// Listeners hear every change of the balance through four events, and the counter hears the shown
// balance through two more; the statics work on the scene's instance.
//
// Order of a change from old to new: OnAddingMoney (new - old) or OnSpentMoney first, while the
// balance still reads old; then the balance changes; then OnChangingMoney (new); then the write;
// then OnChangingShownMoney if the shown balance moved. The balance is 0 until the wallet's first
// frame, when it is loaded and OnChangingMoney and OnChangingShownMoney are raised once. It never
// goes negative and stays within int: a credit past the limit is capped.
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
  eng::Event<int> OnChangingShownMoney;  // the balance the counter shows, whenever it moves
  eng::Event<int> OnAddingShownMoney;    // a gain reaching the counter: as its first coin lands

  // Whether the balance covers `_money`; raises OnNotEnoughMoney when it does not.
  static bool CheckMoney(int _money);
  // Pays `_count` when it can. A negative count is refused without any event; 0 passes (the
  // balance is written again and OnChangingMoney raised, but nothing is spent).
  static bool TakeMoney(int _count);
  // A reward: credits `_count` (below 1: nothing) at once, then flies its coins from
  // `_startPosition` (none: the animation's default start) and shows it as they land. Without an
  // active animation it shows at once.
  static void AddMoney(int _count, eng::UIRect* _startPosition);
  // A reward whose coins fly later: credits `_count` at once and keeps it off the counter until
  // FlyInMoney (or ShowMoney) brings it there.
  static void AddMoneyUnshown(int _count);
  // Flies in `_count` of the money kept off the counter, from `_startPosition`.
  static void FlyInMoney(int _count, eng::UIRect* _startPosition);
  // Puts `_count` of the money kept off the counter on it at once.
  static void ShowMoney(int _count);
  // Credits `_count` (below 1: nothing) and shows it at once.
  static void AddMoneyWithoutAnimation(int _count);
  static int GetMoney();
  // What the counter shows: the balance less the money whose coins have not landed.
  static int GetShownMoney();

  // Loads the balance (first frame) and hooks the default sound and vibration reactions.
  void Start() override;
  bool IsLoaded() const { return loaded; }

 private:
  int Money() const { return money; }
  // The one way the balance changes after loading (see the order above).
  void SetMoney(int _value);
  // Every credit comes through here; returns the amount credited (less than `_count` at the cap).
  int Credit(int _count, bool _shown);
  void Reveal(int _count);
  void RaiseShown();
  static int LoadStoredMoney(int _default);

  int money = 0;
  int unshown = 0;  // credited, coins still to land; never more than the balance
  int lastShown = 0;
  bool loaded = false;
};

}  // namespace Lumo::Money
