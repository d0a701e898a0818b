#pragma once
// The row of page dots under the shop: one dot per page, the current page's lit. A dot's first
// child is its highlight.
#include <functional>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace economy {

class ShopScreen;

class PagePoints : public eng::Component {
 public:
  using DotTemplate = std::function<eng::GameObject*(eng::Transform* _parent)>;

  DotTemplate pointPrefab;  // set in the scene

  // Makes `_countPages` dots and follows the shop's page changes.
  void Init(int _countPages, ShopScreen* _shopScreen);
  // Lights the dot of `_page` (beyond the last dot: the previous one stays lit).
  void SelectPage(int _page);
  int SelectedPage() const { return currentSelectedPage; }

 private:
  int currentSelectedPage = 0;
  int litDot = 0;  // the dot whose highlight is on
};

}  // namespace economy
