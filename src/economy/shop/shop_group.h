#pragma once
// One page of the shop: its buttons in grid order and its kind (money, advert or level page).
// Buttons beyond the catalogue's end stay inactive and unbound, and count as open.
#include <vector>

#include "content/item_ball.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace economy {

class ShopElement;
class ShopScreen;

class ShopGroup : public eng::Component {
 public:
  // Set in the scene (the page template).
  std::vector<eng::Ref<ShopElement>> elements;

  content::ItemBall::EnTypeCost TypeCostItems() const { return typeCostItems; }
  void SetTypeCostItems(content::ItemBall::EnTypeCost _type) { typeCostItems = _type; }

  // Binds the first `_countElements` buttons to the skins from `_startIndex` on; hides the rest.
  void UpdateView(int _startIndex, int _countElements, ShopScreen* _shopScreen);
  // Some button of the page is closed.
  bool HasClosed() const;
  // Open buttons, the unbound spare ones included.
  int CountOpenItems() const;
  // Opens (and selects) a uniformly random closed skin of the page; nothing when none is closed.
  void ButtonRandomItem();

 private:
  content::ItemBall::EnTypeCost typeCostItems = content::ItemBall::EnTypeCost::MONEY;
};

}  // namespace economy
