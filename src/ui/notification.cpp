#include "ui/notification.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Lumo::UI {

void Notification::SetText(const std::string& _text, const eng::Sprite* _icon) {
  if (eng::Text* text = textView.Get()) text->text = _text;
  for (const auto& view : iconsViews) {
    eng::Image* image = view.Get();
    if (!image) continue;
    image->gameObject->SetActive(_icon != nullptr);
    image->sprite = _icon;
  }
}

}  // namespace Lumo::UI
