/*
 * Turns font files into glyph metrics and bitmaps for drawing text. Fonts::Get opens one face per
 * style and pixel size and keeps it. A face measures a character on first request and draws its
 * bitmap only when asked, packing it into texture pages that all faces share. When the pages run
 * out, new glyphs stay undrawn until Fonts::TrimIfFull empties the pages, after which glyphs are
 * drawn again as they are requested. All of this state sits in one Library, so replacing the font
 * files closes every face at once.
 */
#include "engine/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/readable_file.h"

namespace eng {
namespace {

constexpr int GLYPH_PAGE = 1024;
// Caps glyph memory: 4 pages of 1024 x 1024 at 4 bytes a pixel are 16 MiB.
constexpr int MAX_GLYPH_PAGES = 4;
constexpr int GLYPH_PAD = 1;
// Large enough for fonts with every script; a bigger "font" is not one.
constexpr uint64_t MAX_FONT_BYTES = 64u << 20;

// Filled in rows, left to right. shelfX and shelfY are the next free corner, and shelfHeight is
// the tallest glyph in the open row, which decides where the next row begins.
struct GlyphPage {
  std::unique_ptr<UITexture> texture;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

struct Library {
  std::string files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  bool ttfReady = false;
  bool ttfFailed = false;
  // The font files' bytes, which SDL_ttf reads from for as long as a face is open (declared
  // before the faces, so it outlives them).
  std::map<std::string, std::string> fileBytes;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> faces;  // (style, size)
  // Paths that could not be read or opened. They are not tried again, and so warn once, until
  // SetFiles clears the set.
  std::set<std::string> failedFiles;
  std::vector<GlyphPage> pages;
  bool full = false;

  // Faces must close while SDL_ttf is still running, so they go before TTF_Quit rather than with
  // the other members.
  ~Library() {
    faces.clear();
    if (ttfReady) TTF_Quit();
  }
  void Reset() {
    faces.clear();
    pages.clear();
    full = false;
  }
};

Library& Lib() {
  static Library l;
  return l;
}

// Starts SDL_ttf on first need. A failure is remembered, so later calls neither retry nor log
// again.
bool EnsureTtf() {
  Library& l = Lib();
  if (l.ttfReady) return true;
  if (l.ttfFailed) return false;
  if (TTF_Init() != 0) {
    Log::Warning("UI", "SDL_ttf failed to start ({}); texts draw nothing", TTF_GetError());
    l.ttfFailed = true;
    return false;
  }
  l.ttfReady = true;
  return true;
}

// Finds room for a _w x _h bitmap in the first page that has it. A 30 x 40 glyph takes 31 x 41
// with its padding, so the next one in that row starts 31 pixels further right.
bool AllocateGlyph(int _w, int _h, UITexture*& _tex, int& _x, int& _y) {
  Library& l = Lib();
  int w = _w + GLYPH_PAD, h = _h + GLYPH_PAD;
  if (w > GLYPH_PAGE || h > GLYPH_PAGE) return false;
  for (GlyphPage& p : l.pages) {
    if (p.shelfX + w > GLYPH_PAGE) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h <= GLYPH_PAGE) {
      _tex = p.texture.get();
      _x = p.shelfX;
      _y = p.shelfY;
      p.shelfX += w;
      p.shelfHeight = std::max(p.shelfHeight, h);
      return true;
    }
  }
  if (static_cast<int>(l.pages.size()) >= MAX_GLYPH_PAGES) {
    l.full = true;  // trimmed between frames; until then new glyphs wait
    return false;
  }
  GlyphPage p;
  p.texture = std::make_unique<UITexture>(GLYPH_PAGE, GLYPH_PAGE);
  // White everywhere: the glyph is only coverage in alpha, the vertex colour tints it.
  for (size_t i = 0; i < p.texture->pixels.size(); i += 4) p.texture->pixels[i] = p.texture->pixels[i + 1] =
      p.texture->pixels[i + 2] = 255;
  l.pages.push_back(std::move(p));
  // Recurses once at most: the size check above guarantees that the glyph fits an empty page.
  return AllocateGlyph(_w, _h, _tex, _x, _y);
}

}  // namespace

Font::Font(void* _ttf, int _pixelSize) : ttf(_ttf), pixelSize(_pixelSize) {
  auto* f = static_cast<TTF_Font*>(ttf);
  ascent = static_cast<float>(TTF_FontAscent(f));
  descent = static_cast<float>(TTF_FontDescent(f));
  lineSkip = static_cast<float>(TTF_FontLineSkip(f));
}

Font::~Font() { TTF_CloseFont(static_cast<TTF_Font*>(ttf)); }

bool Font::Provides(char32_t _c) const {
  return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(ttf), static_cast<Uint32>(_c)) != 0;
}

// The metrics are cached even when _raster is false, so text can be measured without using page
// space. A character the font lacks gets the advance of '?' but no bitmap.
const Glyph& Font::GetGlyph(char32_t _c, bool _raster) {
  auto it = glyphs.find(_c);
  if (it == glyphs.end()) {
    Glyph g;
    auto* f = static_cast<TTF_Font*>(ttf);
    g.provided = Provides(_c);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(g.provided ? _c : U'?'), &minx, &maxx, &miny, &maxy, &adv) == 0)
      g.advance = static_cast<float>(adv);
    it = glyphs.emplace(_c, g).first;
  }
  Glyph& g = it->second;
  if (_raster && !g.rasterised && g.provided) Raster(_c, g);
  return g;
}

void Font::Raster(char32_t _c, Glyph& _g) {
  auto* f = static_cast<TTF_Font*>(ttf);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(f, static_cast<Uint32>(_c), &minx, &maxx, &miny, &maxy, &adv);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(_c), SDL_Color{255, 255, 255, 255});
  if (!s) {
    _g.rasterised = true;  // a blank; nothing to draw
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    _g.rasterised = true;
    return;
  }
  // The surface spans the line height with the pen at x = max(0, -minx); keep only the inked part.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  // RGBA32 is red, green, blue, alpha in byte order on every platform, so alpha is byte 3.
  auto alphaAt = [&](int _x, int _y) {
    return static_cast<const uint8_t*>(rgba->pixels)[_y * rgba->pitch + _x * 4 + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  UITexture* tex = nullptr;
  int ax = 0, ay = 0;
  // A glyph without ink, such as a space, leaves x1 at -1: it takes no page space and still counts
  // as rasterised.
  if (x1 >= 0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (!AllocateGlyph(w, h, tex, ax, ay)) {
      SDL_FreeSurface(rgba);
      return;  // pages full: tried again after the trim
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) tex->Pixel(ax + x, ay + y)[3] = alphaAt(x0 + x, y0 + y);
    ++tex->version;
    float penX = static_cast<float>(std::max(0, -minx));
    // Offset from the pen on the baseline to the top-left of the ink, y up. With minx -2 the pen
    // is at column 2, so ink from column 0 gives x = -2; with ascent 20 and ink from row 6, y =
    // 14.
    _g.offset = glm::vec2(static_cast<float>(x0) - penX, ascent - static_cast<float>(y0));
    _g.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    _g.texture = tex;
    _g.uvMin = glm::vec2(static_cast<float>(ax) / GLYPH_PAGE, static_cast<float>(ay) / GLYPH_PAGE);
    _g.uvMax = glm::vec2(static_cast<float>(ax + w) / GLYPH_PAGE, static_cast<float>(ay + h) / GLYPH_PAGE);
  }
  _g.rasterised = true;
  SDL_FreeSurface(rgba);
}

// Drops only the bitmaps. Advances stay valid, so measured text keeps its layout.
void Font::ForgetBitmaps() {
  for (auto& [c, g] : glyphs) {
    g.rasterised = false;
    g.texture = nullptr;
    g.size = glm::vec2(0.0f);
  }
}

float Font::Kerning(char32_t _left, char32_t _right) const {
  return static_cast<float>(
      TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(ttf), static_cast<Uint32>(_left),
                                     static_cast<Uint32>(_right)));
}

namespace Fonts {

Font* Get(FontStyle _style, int _pixelSize) {
  Library& l = Lib();
  // Sizes outside the range share the face at the limit: 600 and 512 both give 512.
  int size = std::clamp(_pixelSize, 1, 512);
  int style = _style == FontStyle::BOLD ? 1 : 0;
  auto key = std::make_pair(style, size);
  if (auto it = l.faces.find(key); it != l.faces.end()) return it->second.get();
  const std::string& file = l.files[style];
  if (l.failedFiles.count(file) || !EnsureTtf()) return nullptr;
  auto bytes = l.fileBytes.find(file);
  if (bytes == l.fileBytes.end()) {
    // Read through the checks every outside file gets: a FIFO or a device there must not hang
    // or flood start-up.
    ReadableFile::Problem problem;
    std::string why;
    auto read = ReadableFile::ReadAll(file, MAX_FONT_BYTES, problem, why);
    if (!read) {
      Log::Warning("UI", "cannot open font {} ({}); its texts draw nothing", file, why);
      l.failedFiles.insert(file);
      return nullptr;
    }
    bytes = l.fileBytes.emplace(file, std::move(*read)).first;
  }
  if (bytes->second.empty()) {  // nothing for SDL to open (and it would only keep an error string)
    Log::Warning("UI", "cannot open font {} (an empty file); its texts draw nothing", file);
    l.failedFiles.insert(file);
    return nullptr;
  }
  // SDL reads these bytes in place. Map entries do not move when another file is added, and
  // MAX_FONT_BYTES keeps the size within an int. The 1 passed to TTF_OpenFontRW hands it the
  // stream to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
  if (!f) {
    Log::Warning("UI", "cannot open font {} ({}); its texts draw nothing", file, TTF_GetError());
    l.failedFiles.insert(file);
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  Font* out = (l.faces[key] = std::make_unique<Font>(f, size)).get();
  return out;
}

// Pointers obtained from Get or Pages are invalid after this call. Reset comes before fileBytes is
// cleared because open faces still read from those bytes.
void SetFiles(const std::string& _regular, const std::string& _bold) {
  Library& l = Lib();
  l.Reset();
  l.failedFiles.clear();
  l.fileBytes.clear();
  l.files[0] = _regular;
  l.files[1] = _bold;
}

std::vector<const UITexture*> Pages() {
  std::vector<const UITexture*> out;
  for (auto& p : Lib().pages) out.push_back(p.texture.get());
  return out;
}

// Call it when no DrawList batch still refers to a page, since the textures are destroyed here.
// The glyphs let go of their texture pointers first, so none is left pointing at a freed page.
void TrimIfFull() {
  Library& l = Lib();
  if (!l.full) return;
  Log::Debug("UI", "glyph pages full; re-rasterising from scratch");
  for (auto& [key, face] : l.faces) face->ForgetBitmaps();
  l.pages.clear();
  l.full = false;
}

}  // namespace Fonts
}  // namespace eng
