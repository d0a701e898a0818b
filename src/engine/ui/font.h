#pragma once
// Fonts: DejaVu Sans regular and bold through SDL_ttf, one face per pixel size, with glyph metrics
// for layout and glyph bitmaps rasterised on first draw into shared atlas pages.
// A missing font file is logged once; its texts then measure as empty and draw nothing.
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_texture.h"

namespace eng {

enum class FontStyle { NORMAL, BOLD };

struct Glyph {
  bool provided = false;   // false: the face has no such glyph (drawn as nothing, advance of '?')
  float advance = 0.0f;    // pixels
  // Bitmap placement relative to the pen on the baseline, pixels, y up: top-left corner.
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};    // bitmap size in pixels; zero for blanks
  const UITexture* texture = nullptr;  // null until rasterised, or for blanks
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  bool rasterised = false;
};

// One face at one pixel size. Owned by the font library; valid for the program's lifetime.
class Font {
 public:
  Font(void* _ttf, int _pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int PixelSize() const { return pixelSize; }
  float Ascent() const { return ascent; }    // pixels above the baseline
  float Descent() const { return descent; }  // pixels below it (negative)
  float LineSkip() const { return lineSkip; }
  bool Provides(char32_t _c) const;
  // Metrics (and, with `_raster`, the bitmap) of a glyph. The reference stays valid.
  const Glyph& GetGlyph(char32_t _c, bool _raster = false);
  float Kerning(char32_t _left, char32_t _right) const;
  // Forgets where the bitmaps are (the glyph pages were cleared); metrics stay.
  void ForgetBitmaps();

 private:
  void Raster(char32_t _c, Glyph& _g);
  void* ttf;  // TTF_Font, kept out of this header
  int pixelSize;
  float ascent, descent, lineSkip;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace Fonts {
// The face of that style at `_pixelSize` (clamped to 1..512), or nullptr when the font file
// cannot be opened (logged once per file).
Font* Get(FontStyle _style, int _pixelSize);
// Overrides the font files (tests); clears every cached face and glyph page.
void SetFiles(const std::string& _regular, const std::string& _bold);
// Glyph atlas pages, for the renderer and tests.
std::vector<const UITexture*> Pages();
// Drops every glyph bitmap when the pages are full; called between frames, never mid-draw.
void TrimIfFull();
}  // namespace Fonts

}  // namespace eng
