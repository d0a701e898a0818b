#include "economy/shop/page_points.h"

#include "economy/shop/shop_screen.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"

namespace economy {

namespace {
void SetHighlight(eng::Transform* _dot, bool _lit) {
  if (_dot && _dot->ChildCount() > 0) _dot->GetChild(0)->gameObject->SetActive(_lit);
}
}  // namespace

void PagePoints::Init(int _countPages, ShopScreen* _shopScreen) {
  if (_shopScreen) _shopScreen->changeCurrentPage.Subscribe(this, [this](int _page) { SelectPage(_page); });
  // Taken off at once (destruction waits for the frame's end) so the new dots are the only ones.
  const auto old = transform->Children();
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    (*it)->SetParent(nullptr);
    eng::Destroy((*it)->gameObject);
  }
  for (int i = 0; i < _countPages && pointPrefab; ++i) pointPrefab(transform);
  currentSelectedPage = 0;
  litDot = 0;
  for (eng::Transform* dot : transform->Children()) SetHighlight(dot, false);
  SelectPage(0);
}

void PagePoints::SelectPage(int _page) {
  if (_page < 0) return;
  const int dots = static_cast<int>(transform->ChildCount());
  // The dot actually lit is put out, not the one of the last page asked for: after a page past
  // the last dot that would leave two dots lit.
  if (litDot >= 0 && litDot < dots) SetHighlight(transform->GetChild(static_cast<size_t>(litDot)), false);
  const int lit = _page < dots ? _page : litDot;
  if (lit >= 0 && lit < dots) SetHighlight(transform->GetChild(static_cast<size_t>(lit)), true);
  litDot = lit;
  currentSelectedPage = _page;
}

}  // namespace economy
