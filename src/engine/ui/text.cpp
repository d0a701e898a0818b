/*
 * Lays out a text element's string and draws it as glyph quads. GetLayout and Populate both go
 * through LayoutFor, which reuses one cached layout while its key matches. Populate hands that
 * layout to DrawTextLayout for each layer, first the shadow, then the outline, then the letters,
 * so later layers cover earlier ones.
 */
#include "engine/ui/text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/utf8.h"

namespace eng {

// Compares every input that LayoutFor gives to LayoutText; one left out would keep a stale layout
// after it changed. Colours are absent because they matter only when drawing.
bool Text::Key::operator==(const Key& _o) const {
  const TextSettings &a = settings, &b = _o.settings;
  return text == _o.text && rect.min == _o.rect.min && rect.size == _o.rect.size && a.fontSize == b.fontSize &&
         a.style == b.style && a.alignment == b.alignment && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.bestFit == b.bestFit && a.bestFitMinSize == b.bestFitMinSize && a.bestFitMaxSize == b.bestFitMaxSize &&
         a.pixelsPerUnit == b.pixelsPerUnit;
}

// The returned reference is to the cached member, so a later call with a different key overwrites
// what it shows.
const TextLayout& Text::LayoutFor(const RectF& _rect, float _ppu) {
  Key key;
  key.text = text;
  key.rect = _rect;
  TextSettings& s = key.settings;
  s.fontSize = fontSize;
  s.style = bold ? FontStyle::BOLD : FontStyle::NORMAL;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.bestFitMinSize = bestFitMinSize;
  s.bestFitMaxSize = bestFitMaxSize;
  s.pixelsPerUnit = _ppu;
  if (!cacheValid || !(key == cachedKey)) {
    cached = LayoutText(DecodeUtf8(text), s, _rect);
    // `s` refers into `key`, so the move has to wait until LayoutText has used it.
    cachedKey = std::move(key);
    cacheValid = true;
  }
  return cached;
}

const TextLayout& Text::GetLayout() {
  RectF r;
  if (auto* ui = gameObject->GetComponent<UIRect>()) r = ui->GetRect();
  Canvas* c = gameObject->GetComponentInParent<Canvas>();
  return LayoutFor(r, c ? c->ScaleFactor() : 1.0f);
}

void Text::Populate(const DrawContext& _c) {
  if (text.empty()) return;
  const TextLayout& l = LayoutFor(_c.rect, _c.pixelsPerUnit);
  if (shadowColor.a > 0.0f) {
    glm::vec4 shade = shadowColor.ToVec4();
    shade.a *= _c.color.a;  // fades with the text
    // Multiplied on the right, the offset stays in canvas units and turns and scales with the
    // element.
    glm::mat4 shifted = _c.toScreen * glm::translate(glm::mat4(1.0f), glm::vec3(shadowOffset, 0.0f));
    DrawTextLayout(*_c.list, l, shifted, _c.pixelsPerUnit, shade);
  }
  if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
    glm::vec4 border = outlineColor.ToVec4();
    border.a *= _c.color.a;
    const float ppu = _c.pixelsPerUnit > 0.0f ? _c.pixelsPerUnit : 1.0f;
    // The minimum is in pixels, converted to canvas units: at 2 pixels per unit, a width of 0.5
    // becomes 0.75.
    const float r = std::max(outlineWidth, 1.5f / ppu);
    // The letters stamped around a circle make a border of even width without outlined glyphs.
    constexpr int STAMPS = 8;
    for (int i = 0; i < STAMPS; ++i) {
      const float a = static_cast<float>(i) * 6.2831853f / STAMPS;
      const glm::vec3 offset(r * std::cos(a), r * std::sin(a), 0.0f);
      DrawTextLayout(*_c.list, l, _c.toScreen * glm::translate(glm::mat4(1.0f), offset), _c.pixelsPerUnit, border);
    }
  }
  DrawTextLayout(*_c.list, l, _c.toScreen, _c.pixelsPerUnit, _c.color);
}

void DrawTextLayout(DrawList& _list, const TextLayout& _l, const glm::mat4& _m, float _ppu, glm::vec4 _color) {
  if (_l.glyphs.empty() || _color.a <= 0.0f) return;
  Font* font = Fonts::Get(_l.style, _l.pixelSize);
  if (!font) return;
  // Glyph sizes and offsets are in pixels, while the matrix takes layout units: at 2 pixels per
  // unit, a 30-pixel glyph is 15 units wide.
  float k = 1.0f / (_ppu > 0.0f ? _ppu : 1.0f);
  // Unrotated, unscaled text lands on whole pixels, where the rasterised glyphs are sharp.
  bool snap = std::abs(_m[0][1]) < 1e-5f && std::abs(_m[1][0]) < 1e-5f && std::abs(_m[0][0] * k - 1.0f) < 1e-4f &&
              std::abs(_m[1][1] * k - 1.0f) < 1e-4f;
  for (const PlacedGlyph& pg : _l.glyphs) {
    const Glyph& g = font->GetGlyph(pg.codepoint, true);
    if (!g.texture) continue;
    if (snap) {
      glm::vec2 pen = glm::vec2(_m * glm::vec4(pg.pen, 0.0f, 1.0f));
      // Only the pen is rounded; the offset and size are added as pixels, without k.
      glm::vec2 tl = glm::round(pen) + g.offset;  // y up: top-left
      glm::vec2 p[4] = {{tl.x, tl.y - g.size.y}, tl, {tl.x + g.size.x, tl.y}, {tl.x + g.size.x, tl.y - g.size.y}};
      // The y axis points up but texture rows run down, so the bottom corners take uvMax.y.
      glm::vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax};
      _list.AddQuad(g.texture, p, uv, _color);
      continue;
    }
    // Rotated or scaled text is built in layout units, and each corner goes through the matrix
    // without rounding.
    glm::vec2 tl = pg.pen + g.offset * k;
    glm::vec2 sz = g.size * k;
    glm::vec2 local[4] = {{tl.x, tl.y - sz.y}, tl, {tl.x + sz.x, tl.y}, {tl.x + sz.x, tl.y - sz.y}};
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = glm::vec2(_m * glm::vec4(local[i], 0.0f, 1.0f));
    glm::vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax};
    _list.AddQuad(g.texture, p, uv, _color);
  }
}

}  // namespace eng
