#pragma once
// The shop: the ball catalogue laid out as pages of `countElementsInGroup` buttons side by side in
// a horizontal scroll area, one ShopGroup per page, each page of a kind taken from `groups`.
// The bottom bar follows the page in view: on a money page the random purchase (its price rising
// with the skins already open on the page, "{0}k" from 1000 on) and the free-money advert; on an
// advert or level page a hint. Back returns to the main screen and gives the play area back.
#include <functional>
#include <vector>

#include "content/item_ball.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
class UIRect;
}  // namespace eng

namespace level {
class LevelManager;
}  // namespace level
namespace Lumo::Money {
class MoneyManager;
}  // namespace Lumo::Money

namespace economy {

class ShopManager;

class PagePoints;
class ScrollViewAlign;
class ShopGroup;

class ShopScreen : public eng::Component {
 public:
  using PageTemplate = std::function<eng::GameObject*(eng::Transform* _parent)>;

  // One page's configuration.
  struct GroupData {
    content::ItemBall::EnTypeCost typesGroups = content::ItemBall::EnTypeCost::MONEY;
    // Entry k: the random purchase's price when k skins of the page are open.
    std::vector<int> costsRandom;
  };

  // Set in the scene.
  eng::Ref<eng::Button> buttonBack;
  eng::Ref<eng::UIRect> contentParent;  // the scroll area's content
  PageTemplate shopGroupPrefab;         // one page: a ShopGroup with its buttons
  int countElementsInGroup = 9;
  std::vector<GroupData> groups;  // in page order, one per page at least
  eng::Ref<ScrollViewAlign> scrollViewAlign;
  eng::Ref<PagePoints> pagePoints;
  eng::Ref<eng::Button> buttonAddMoney;
  eng::Ref<eng::Button> buttonRandom;
  eng::Ref<eng::Text> textCostRandomItem;
  eng::Ref<eng::GameObject> textOpenForLevel;
  eng::Ref<eng::GameObject> textOpenForAds;
  eng::Ref<ShopManager> shopManager;      // the catalogue shown
  eng::Ref<level::LevelManager> levelManager;   // the level skins open at; its touch input
  eng::Ref<Lumo::Money::MoneyManager> wallet;   // pays the free-money advert

  // Raised with the page in view whenever it changes.
  eng::Event<int> changeCurrentPage;
  int IndexCurrentPage() const { return indexCurrentPage; }
  // The built pages, in order.
  const std::vector<eng::Ref<ShopGroup>>& CurrentGroups() const { return currentGroups; }
  // Width of one page, canvas units.
  float PageWidth() const { return sizeScreenX; }

  // Builds the pages and puts the view on the page of skin `_indexSelected`.
  void CreateContentView(int _indexSelected);
  // Refreshes every page and the bottom bar (after every selection and when enabled).
  void UpdateSelectedInAllElements();
  // The bottom bar for `_page`; nothing for a page that was not built.
  void UpdateShowDownBar(int _page);
  // The random purchase's price on `_page`: costsRandom[open skins of the page], entry 0 past
  // the list's end, 0 for an empty list.
  int GetCostRandomButton(int _page) const;
  // "{0}k" with whole thousands from 1000 on (1500 reads 1k), else "{0}".
  static std::string FormatCost(int _price);

  void ButtonBack();
  void ButtonAddMoney();
  void ButtonRandomItem();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  ShopManager* Shop() const;
  int PageCount() const;
  float ParentWidth() const;

  std::vector<eng::Ref<ShopGroup>> currentGroups;
  float sizeScreenX = 0.0f;
  int indexCurrentPage = 0;
};

}  // namespace economy
