/*
 * Records where a drag starts and, when it ends, tweens the content to a page position. The
 * content moves left as the page index grows, so page 2 sits at minus two widths. Init must supply
 * the page width and the screen first; without a screen OnEndDrag does nothing.
 */
#include "economy/shop/scroll_view_align.h"

#include <cmath>
#include <cstdlib>

#include "economy/shop/shop_screen.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_rect.h"

namespace economy {

namespace {
constexpr float QUICK_SWIPE_SECONDS = 0.5f;
constexpr float QUICK_SWIPE_SHARE = 0.1f;  // of the screen's width
}  // namespace

void ScrollViewAlign::Awake() {
  if (auto* area = GetComponent<eng::ScrollArea>()) content = area->content;
}

void ScrollViewAlign::Init(float _width, ShopScreen* _shopScreen) {
  widthPage = _width;
  shopScreen = eng::Ref<ShopScreen>(_shopScreen);
}

void ScrollViewAlign::OnBeginDrag(const eng::PointerEventData& _event) {
  eng::UIRect* rect = content.Get();
  if (!rect) return;
  // A snap still running would fight the drag for the content's position.
  eng::Tweens::Kill(rect, false);
  startSwipePosition = _event.position.x;
  timeStartSwipe = eng::Time::time;
  startPage = widthPage > 0.0f ? static_cast<int>(std::nearbyint(rect->anchoredPosition.x / widthPage)) : 0;
}

void ScrollViewAlign::OnEndDrag(const eng::PointerEventData& _event) {
  eng::UIRect* rect = content.Get();
  const ShopScreen* screen = shopScreen.Get();
  if (!rect || !screen) return;
  const int page = screen->IndexCurrentPage();
  int step = 0;
  // If the drag itself already carried the shop to a neighbouring page, say startPage -2 and page
  // 3, the sum is 1 and no extra step is added.
  if (eng::Time::time - timeStartSwipe < QUICK_SWIPE_SECONDS && std::abs(startPage + page) != 1) {
    const float d = (startSwipePosition - _event.position.x) / static_cast<float>(std::max(1, eng::Screen::width));
    if (d > QUICK_SWIPE_SHARE)
      step = -1;
    else if (d < -QUICK_SWIPE_SHARE)
      step = 1;
  }
  eng::Ref<eng::UIRect> ref(rect);
  // From page 2 a quick swipe to the left gives step -1 and a target of -3 widths, which is page
  // 3.
  eng::Tweens::To<float>(
      rect, [ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
      [ref](float _x) {
        if (ref) ref->anchoredPosition.x = _x;
      },
      widthPage * static_cast<float>(step - page), timeAnimation);
}

}  // namespace economy
