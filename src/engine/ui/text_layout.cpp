/*
 * Turns a string into positioned glyphs for a rectangle. LayoutText picks a size, binary searching
 * whole sizes when best fit is on, fetches the font face for it and runs Measure, which computes
 * per-character advances first and then breaks lines from them. The advances are kept beside the
 * lines, so the final pen walk adds up the same numbers that decided the breaks. Fonts are
 * rasterised in screen pixels and their metrics are multiplied by k back into layout units.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

struct Line {
  size_t begin, end;  // [begin, end) in the text
  float width;        // without trailing blanks
};

bool IsBlank(char32_t _c) { return _c == U' ' || _c == U'\t' || _c == U'\r'; }

// At least 1, so a tiny size still asks for a usable raster size; 13 units at 1.5 pixels per unit
// is 19.5 and rounds to 20.
int RasterSize(float _fontSize, float _ppu) {
  return std::max(1, static_cast<int>(std::lround(_fontSize * _ppu)));
}

// Advance of every character in units (kerning with the previous one folded in).
std::vector<float> Advances(std::u32string_view _t, Font& _font, float _k) {
  std::vector<float> adv(_t.size(), 0.0f);
  char32_t prev = 0;
  for (size_t i = 0; i < _t.size(); ++i) {
    char32_t c = _t[i];
    if (c == U'\n' || c == U'\r') {
      prev = 0;
      continue;
    }
    float a = _font.GetGlyph(c).advance;
    if (prev) a += _font.Kerning(prev, c);
    adv[i] = a * _k;
    prev = c;
  }
  return adv;
}

float Width(const std::vector<float>& _adv, std::u32string_view _t, size_t _b, size_t _e) {
  while (_e > _b && IsBlank(_t[_e - 1])) --_e;
  float w = 0.0f;
  for (size_t i = _b; i < _e; ++i) w += _adv[i];
  return w;
}

// With advances of 10 and a limit of 50, "aaa bbb" overflows at the second b (50 + 10); the cut
// goes to index 4, giving [0, 4) of trimmed width 30 and [4, 7) of width 30.
std::vector<Line> BreakLines(std::u32string_view _t, const std::vector<float>& _adv, float _maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  float width = 0.0f;
  size_t lastBreak = std::numeric_limits<size_t>::max();  // index of the first char after a blank run
  // Runs one past the end so the last line is closed by the same branch as '\n'; empty text
  // therefore yields one empty line and a trailing '\n' adds another.
  for (size_t i = 0; i <= _t.size(); ++i) {
    if (i == _t.size() || _t[i] == U'\n') {
      lines.push_back({start, i, Width(_adv, _t, start, i)});
      start = i + 1;
      width = 0.0f;
      lastBreak = std::numeric_limits<size_t>::max();
      continue;
    }
    char32_t c = _t[i];
    // Blanks never force a wrap, they hang past the edge. i > start keeps at least one character
    // on a line, so a rectangle narrower than a letter still makes progress.
    if (!IsBlank(c) && width + _adv[i] > _maxWidth + 0.01f && i > start) {
      size_t cut = (lastBreak != std::numeric_limits<size_t>::max() && lastBreak > start) ? lastBreak : i;
      lines.push_back({start, cut, Width(_adv, _t, start, cut)});
      start = cut;
      lastBreak = std::numeric_limits<size_t>::max();
      width = 0.0f;
      for (size_t k = start; k < i; ++k) width += _adv[k];
    }
    width += _adv[i];
    if (IsBlank(c) && i + 1 < _t.size() && !IsBlank(_t[i + 1])) lastBreak = i + 1;
  }
  return lines;
}

struct Measured {
  std::vector<float> adv;
  std::vector<Line> lines;
  float lineHeight, ascent, height, widest;
};

Measured Measure(std::u32string_view _t, Font& _font, float _k, const TextSettings& _s, float _rectWidth) {
  Measured m;
  m.adv = Advances(_t, _font, _k);
  m.lines = BreakLines(_t, m.adv, _s.wrap ? _rectWidth : std::numeric_limits<float>::infinity());
  m.lineHeight = _font.LineSkip() * _k * _s.lineSpacing;
  m.ascent = _font.Ascent() * _k;
  float fontHeight = (_font.Ascent() - _font.Descent()) * _k;
  // BreakLines returns at least one line, so the unsigned subtraction cannot wrap.
  m.height = static_cast<float>(m.lines.size() - 1) * m.lineHeight + fontHeight;
  m.widest = 0.0f;
  for (auto& l : m.lines) m.widest = std::max(m.widest, l.width);
  return m;
}

}  // namespace

TextLayout LayoutText(std::u32string_view _text, const TextSettings& _s, const RectF& _rect) {
  TextLayout out;
  out.style = _s.style;
  float ppu = _s.pixelsPerUnit > 0.0f ? _s.pixelsPerUnit : 1.0f;
  float k = 1.0f / ppu;
  float size = _s.fontSize;

  if (_s.bestFit) {
    // The largest whole size that fits; sizes below the minimum are not tried.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, _s.bestFitMinSize)));
    int hi = std::max(lo, static_cast<int>(std::floor(_s.bestFitMaxSize)));
    // Stays at the minimum when no size fits, and the text then overflows.
    int best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Font* f = Fonts::Get(_s.style, RasterSize(static_cast<float>(mid), ppu));
      if (!f) break;
      Measured m = Measure(_text, *f, k, _s, _rect.size.x);
      if (m.widest <= _rect.size.x + 0.01f && m.height <= _rect.size.y + 0.01f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }

  Font* font = Fonts::Get(_s.style, RasterSize(size, ppu));
  out.fontSize = size;
  out.pixelSize = RasterSize(size, ppu);
  if (!font) {
    out.fontMissing = true;
    return out;
  }
  Measured m = Measure(_text, *font, k, _s, _rect.size.x);
  out.lineCount = static_cast<int>(m.lines.size());
  out.extent = glm::vec2(m.widest, m.height);

  // The enum runs row by row, three to a row: MIDDLE_RIGHT is 5, giving column 2 and row 1.
  int col = static_cast<int>(_s.alignment) % 3, row = static_cast<int>(_s.alignment) / 3;
  float top = row == 0 ? _rect.Max().y : row == 1 ? _rect.Center().y + m.height * 0.5f : _rect.min.y + m.height;
  for (size_t li = 0; li < m.lines.size(); ++li) {
    const Line& l = m.lines[li];
    float x = col == 0 ? _rect.min.x : col == 1 ? _rect.Center().x - l.width * 0.5f : _rect.Max().x - l.width;
    float baseline = top - m.ascent - static_cast<float>(li) * m.lineHeight;
    for (size_t i = l.begin; i < l.end; ++i) {
      char32_t c = _text[i];
      if (!IsBlank(c)) out.glyphs.push_back({c, glm::vec2(x, baseline)});
      x += m.adv[i];
    }
  }
  return out;
}

}  // namespace eng
