#pragma once
// Snaps the shop's scroll area to whole pages: when a drag ends the content glides in 0.5 s to
// the page nearest to where it was left, or, after a quick swipe (under 0.5 s, over a tenth of
// the screen's width), to the next page in the swipe's direction. Sits beside the ScrollArea,
// whose drag events it shares; the scroll area should not coast (inertia off).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class UIRect;
}

namespace economy {

class ShopScreen;

class ScrollViewAlign : public eng::Component, public eng::BeginDragHandler, public eng::EndDragHandler {
 public:
  float timeAnimation = 0.5f;  // seconds of the snap

  // `_width`: one page, canvas units.
  void Init(float _width, ShopScreen* _shopScreen);

  void OnBeginDrag(const eng::PointerEventData& _event) override;
  void OnEndDrag(const eng::PointerEventData& _event) override;
  void Awake() override;

 private:
  eng::Ref<eng::UIRect> content;
  float widthPage = 0.0f;
  float startSwipePosition = 0.0f;  // pointer x at the drag's start, screen pixels
  double timeStartSwipe = 0.0;      // game time at the drag's start, seconds
  int startPage = 0;                // rounded content position at the start, in pages (negated index)
  eng::Ref<ShopScreen> shopScreen;
};

}  // namespace economy
