#pragma once
// A text on a UI element: UTF-8 (Cyrillic included), DejaVu Sans regular or bold, aligned in the
// rectangle, wrapped at its width and at '\n', optionally shrunk or grown to fit (best fit).
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Text : public Graphic {
 public:
  // Texts let pointers through unless asked: a caption over the play area must not swallow the
  // presses meant for it, and a button's label sits on the button's own image anyway.
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 40.0f;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  float bestFitMaxSize = 40.0f;
  // A drop shadow drawn under the letters; off while its alpha is 0. Offset in canvas units.
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{0.0f, -4.0f};
  // A border around every letter (drawn under it, over the shadow); off while its alpha is 0.
  // Width in canvas units, never thinner than one and a half pixels on screen.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 4.0f;

  // The layout as drawn (or as it would be drawn) at the current screen size. Cached until the
  // text, a setting, the rectangle or the screen scale changes.
  const TextLayout& GetLayout();

  void Populate(const DrawContext& _ctx) override;

 private:
  const TextLayout& LayoutFor(const RectF& _rect, float _pixelsPerUnit);
  struct Key {
    std::string text;
    TextSettings settings;
    RectF rect;
    bool operator==(const Key&) const;
  };
  Key cachedKey;
  bool cacheValid = false;
  TextLayout cached;
};

// Emits the quads of a laid-out text: `_toScreen` maps layout space to pixels.
void DrawTextLayout(DrawList& _list, const TextLayout& _layout, const glm::mat4& _toScreen, float _pixelsPerUnit,
                    glm::vec4 _color);

}  // namespace eng
