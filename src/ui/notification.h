#pragma once
// The notification widget: a line of text and the icon images that show the notification's
// picture (all hidden when it has none). Shown and hidden by the screen manager.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class Text;
struct Sprite;
}  // namespace eng

namespace Lumo::UI {

class Notification : public eng::Component {
 public:
  eng::Ref<eng::Text> textView;                // set in the scene
  std::vector<eng::Ref<eng::Image>> iconsViews;  // set in the scene

  // Sets the text, then shows every icon image with `_icon` (owned by the sprite registry), or
  // hides them all when it is null.
  void SetText(const std::string& _text, const eng::Sprite* _icon);
};

}  // namespace Lumo::UI
