#pragma once
// The chest game: attempts (free ones, then once per game three more for a rewarded advert), the
// block while a box opens, and the draw of each box's prize: the very first box ever opened holds
// a ball skin of the configured range, later ones a skin with `probabilityRewardSkin` percent
// (while one of the range is closed) or money in [minRewardMoney, maxRewardMoney). Skins become
// owned ("ShopBall{0}" = 1) the moment they are drawn, before anything shows them.
//
// Lives on the chest camera's object with LootBoxShowAnimation and LootBoxInput. The chest screen
// shows a game when it is shown (ShowGrid) and hides it when hidden (HideGrid). A game's attempts
// and its advert are stored from its start until the player leaves it (EndGame): a game closed
// meanwhile shows the same chest game again, with those attempts, when the chest screen returns.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class UIRect;
}  // namespace eng
namespace content {
class ItemBall;
}  // namespace content

namespace economy {

class ShopManager;

class LootBox;
class LootBoxShowAnimation;

class LootBoxManager : public eng::Component {
 public:
  // ---- set in the scene ----
  std::vector<eng::Ref<LootBox>> lootBoxes;
  int adsAttempts = 3;
  int probabilityRewardSkin = 5;  // percent
  int firstSkinIndex = 0;         // the chest's ball skins: [firstSkinIndex, lastSkinIndex)
  int lastSkinIndex = 0;
  int minRewardMoney = 50;
  int maxRewardMoney = 100;  // exclusive
  eng::Ref<eng::UIRect> spawnMoneyPosition;      // where a money prize's coins start
  eng::Ref<eng::GameObject> background;         // the chest's backdrop, an interface element
  eng::Ref<ShopManager> shopManager;       // the ball skins a box may hold

  // ---- events (listeners never unsubscribe) ----
  eng::Event<> UpdateCurrentAttemptsEvent;  // attempts changed, or the block lifted
  eng::Event<> NewSkinEvent;                // a ball skin was won
  eng::Event<> ShowAdsEvent;                // the advert's attempts were granted

  int CurrentAttempts() const { return currentAttempts; }
  // Stores the value, refreshes the dots and the advert button, raises UpdateCurrentAttemptsEvent.
  void SetCurrentAttempts(int _value);
  bool IsShowingAds() const { return isShowingAds; }
  bool IsBlock() const { return isBlock; }
  void SetIsBlock(bool _value) { isBlock = _value; }
  bool IsShowBoxes() const { return isShowBoxes; }
  int CountOpenings() const { return countOpenings; }
  // The money of the last money prize drawn (0 before any).
  int LastRewardMoney() const { return lastRewardMoney; }
  eng::Camera* CamLootBox() const;

  // Shows a chest game on `_viewPoints`: the unfinished one stored, or a new one with
  // `_countAttempts` attempts.
  void ShowGrid(const std::vector<eng::Ref<eng::GameObject>>& _viewPoints, int _countAttempts,
                eng::Ref<eng::GameObject> _backgroundKeys, eng::Ref<eng::Button> _buttonGetAttempts);
  void HideGrid();
  // A chest game was started and not ended (this run or an earlier one).
  static bool HasUnfinishedGame();
  // The player has left the chest game: what it stored goes, and the next game is a new one.
  void EndGame();
  // A box was tapped: one attempt fewer, stored as spent once its prize is given (GetReward).
  void SpendAttemptOnBox();

  // One box's prize: a skin (owned from now on), or nullptr for money (already on its way to the
  // wallet) or, on the very first box with the range all owned, for nothing.
  const content::ItemBall* GetReward();
  const content::ItemBall* GetRandomSkin();
  int GetProbabilitySkin() const;
  void UpdateViewAttempts();
  void SetCurrentAttemptsView();
  void ButtonGetAttempts();
  void GetAttempts();

  void Awake() override;
  void Start() override;

 private:
  bool IsOwned(int _index) const;
  const content::ItemBall* DrawReward();
  void StoreAttempts();

  int currentAttempts = 0;
  bool prizeOwed = false;  // a box was tapped and its prize not given yet
  bool isShowingAds = false;
  bool isBlock = false;
  bool isShowBoxes = false;
  int countOpenings = 0;
  int lastRewardMoney = 0;
  eng::Ref<eng::Camera> camLootBox;
  eng::Ref<LootBoxShowAnimation> lootBoxShowAnimation;
  eng::Ref<eng::GameObject> backgroundKeys;
  eng::Ref<eng::Button> buttonGetAttempts;
  std::vector<eng::Ref<eng::GameObject>> attemptsIcons;
};

}  // namespace economy
