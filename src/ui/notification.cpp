/*
 * Fills the notification widget, choosing the text's place by whether an icon was given. Parts
 * that are not set are skipped one by one, so the icons are still updated when the text is
 * missing.
 */
#include "ui/notification.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace Lumo::UI {

void Notification::SetText(const std::string& _text, const eng::Sprite* _icon) {
  if (eng::Text* text = textView.Get()) {
    text->text = _text;
    const std::optional<TextPlace>& place = _icon ? textPlaceWithIcon : textPlaceAlone;
    if (eng::UIRect* rect = text->GetComponent<eng::UIRect>(); rect && place) {
      rect->anchoredPosition = place->position;
      rect->sizeDelta = place->size;
    }
  }
  for (const auto& view : iconsViews) {
    eng::Image* image = view.Get();
    if (!image) continue;
    // A null icon also clears the sprite below, so no earlier picture stays behind.
    image->gameObject->SetActive(_icon != nullptr);
    image->sprite = _icon;
  }
}

}  // namespace Lumo::UI
