#pragma once
// Put on a text or image widget: holds the widget's own Russian and English content and applies
// the one of the language in force once, on the widget's first frame. In texts the two
// characters "/n" mark a line break. An empty text field is reported in the log (with the
// widget's path in the scene) and otherwise shown as it is.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace eng {
struct Sprite;
}

namespace core {

class Localizations : public eng::Component {
 public:
  enum class enTypeContent : int32_t { TEXT = 0, SPRITE = 1 };

  // Set in the scene.
  enTypeContent typeContent = enTypeContent::TEXT;
  std::string rusText;
  std::string engText;
  const eng::Sprite* rusSprite = nullptr;  // owned by the sprite registry
  const eng::Sprite* engSprite = nullptr;

  void Start() override;

 private:
  void ErrorCheck();
  void ApplyText();
  void ApplySprite();
  std::string PathInScene() const;
};

}  // namespace core
