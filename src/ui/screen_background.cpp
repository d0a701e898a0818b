/*
 * Copies this component's sprite and tint onto the given background's image; a null object is
 * ignored silently, one without an image only logs a warning.
 */
#include "ui/screen_background.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace Lumo::UI {

void ScreenBackground::SetBackground(eng::GameObject* _background) const {
  if (!_background) return;
  eng::Image* image = _background->GetComponent<eng::Image>();
  if (!image) {
    eng::Log::Warning("UI", "the shared background '{}' has no image", _background->name);
    return;
  }
  image->sprite = sprite;
  image->color = color;
}

}  // namespace Lumo::UI
