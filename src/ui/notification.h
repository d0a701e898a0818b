#pragma once
// The notification widget: a line of text and the icon images that show the notification's
// picture (all hidden when it has none). Shown and hidden by the screen manager.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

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
  // Where the text's rectangle goes (anchored position and size, canvas units) beside the icon
  // and without one, so a notification without a picture is centred in its panel instead of
  // keeping the icon's room. Unset: the text stays where the scene put it.
  struct TextPlace {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
  };
  std::optional<TextPlace> textPlaceWithIcon;
  std::optional<TextPlace> textPlaceAlone;

  // Sets the text, then shows every icon image with `_icon` (owned by the sprite registry), or
  // hides them all when it is null; the text moves to its place for either case.
  void SetText(const std::string& _text, const eng::Sprite* _icon);
};

}  // namespace Lumo::UI
