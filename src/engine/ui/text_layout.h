#pragma once
// Text layout: breaks a UTF-8 string into lines (explicit '\n' and, when wrapping, at spaces or,
// for a word longer than the line, between letters), picks the best-fit size and places every
// glyph's pen inside a rectangle. Pure apart from the font library's metrics, so it runs headless.
#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rect.h"

namespace eng {

enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};

struct TextSettings {
  float fontSize = 40.0f;          // canvas units (pixels for labels)
  FontStyle style = FontStyle::NORMAL;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = true;                // break lines wider than the rectangle
  float lineSpacing = 1.0f;        // multiple of the font's line height
  bool bestFit = false;            // the largest size in [minSize, maxSize] whose text fits
  float bestFitMinSize = 10.0f;
  float bestFitMaxSize = 40.0f;
  float pixelsPerUnit = 1.0f;      // screen pixels per unit: glyphs are rasterised at that size
};

struct PlacedGlyph {
  char32_t codepoint;
  glm::vec2 pen;  // on the baseline, in the rectangle's space
};

struct TextLayout {
  float fontSize = 0.0f;   // the size used (differs from the asked one with best fit)
  int pixelSize = 0;       // the raster size of the face
  FontStyle style = FontStyle::NORMAL;
  std::vector<PlacedGlyph> glyphs;  // blanks and line breaks left out
  int lineCount = 0;
  glm::vec2 extent{0.0f};  // widest line and total height, units
  bool fontMissing = false;
};

TextLayout LayoutText(std::u32string_view _text, const TextSettings& _settings, const RectF& _rect);

}  // namespace eng
