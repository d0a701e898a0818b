#include "engine/ui/sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int ATLAS_PAGE_SIDE = 1024;  // a page holds about fifty 128-pixel sprites; more pages come as needed
// Room around each sprite, filled with its edge texels, so filtering and the first mip levels
// never pick up a neighbour.
constexpr int PADDING = 4;

struct Page {
  std::unique_ptr<UITexture> texture;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

struct Registry {
  std::vector<Page> pages;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
  std::set<std::string> warned;
  std::vector<std::function<void()>> repaints;  // waiting for pixels to be kept again
  bool restoring = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

bool keepPixels = true;

// Shelf packing: sprites come a few dozen at start-up, so a simple scheme wastes little.
bool Allocate(int _w, int _h, Page*& _page, int& _x, int& _y) {
  Registry& r = Reg();
  int w = _w + 2 * PADDING, h = _h + 2 * PADDING;
  if (w > ATLAS_PAGE_SIDE || h > ATLAS_PAGE_SIDE) return false;
  for (Page& p : r.pages) {
    if (p.shelfX + w > ATLAS_PAGE_SIDE) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h <= ATLAS_PAGE_SIDE) {
      _page = &p;
      _x = p.shelfX + PADDING;
      _y = p.shelfY + PADDING;
      p.shelfX += w;
      p.shelfHeight = std::max(p.shelfHeight, h);
      return true;
    }
  }
  Page p;
  p.texture = std::make_unique<UITexture>(ATLAS_PAGE_SIDE, ATLAS_PAGE_SIDE, keepPixels);
  p.texture->mipmaps = true;
  r.pages.push_back(std::move(p));
  return Allocate(_w, _h, _page, _x, _y);
}

}  // namespace

namespace Sprites {

const Sprite* Add(const std::string& _name, int _width, int _height, const std::vector<uint8_t>& _rgba,
                  glm::vec4 _border) {
  assert(_width > 0 && _height > 0 &&
         (_rgba.size() == static_cast<size_t>(_width) * _height * 4 || (!keepPixels && _rgba.empty())));
  auto& slot = Reg().sprites[_name];
  UITexture* texture = nullptr;
  int x = 0, y = 0;
  if (slot && slot->texture && slot->size == glm::vec2(static_cast<float>(_width), static_cast<float>(_height))) {
    // The same picture painted again: its old place, so repaints never grow the atlas.
    texture = const_cast<UITexture*>(slot->texture);
    x = static_cast<int>(std::lround(slot->uvMin.x * ATLAS_PAGE_SIDE));
    y = static_cast<int>(std::lround(slot->uvMin.y * ATLAS_PAGE_SIDE));
  } else {
    Page* page = nullptr;
    if (!Allocate(_width, _height, page, x, y)) {
      Log::Warning("UI", "sprite '{}' ({}x{}) does not fit an atlas page; not added", _name, _width, _height);
      if (!slot) Reg().sprites.erase(_name);
      return nullptr;
    }
    texture = page->texture.get();
  }
  UITexture& t = *texture;
  if (keepPixels && t.pixels.empty()) t.pixels.assign(static_cast<size_t>(t.width) * t.height * 4, 0);
  // Copy with the edge texels stretched into the padding (clamp-to-edge inside the atlas).
  if (!t.pixels.empty() && !_rgba.empty())
    for (int py = -PADDING; py < _height + PADDING; ++py)
      for (int px = -PADDING; px < _width + PADDING; ++px) {
        int sx = std::clamp(px, 0, _width - 1), sy = std::clamp(py, 0, _height - 1);
        const uint8_t* src = &_rgba[(static_cast<size_t>(sy) * _width + sx) * 4];
        std::copy(src, src + 4, t.Pixel(x + px, y + py));
      }
  ++t.version;

  if (!slot) slot = std::make_unique<Sprite>();
  Sprite& s = *slot;
  s.name = _name;
  s.texture = &t;
  s.uvMin = glm::vec2(static_cast<float>(x) / ATLAS_PAGE_SIDE, static_cast<float>(y) / ATLAS_PAGE_SIDE);
  s.uvMax = glm::vec2(static_cast<float>(x + _width) / ATLAS_PAGE_SIDE, static_cast<float>(y + _height) / ATLAS_PAGE_SIDE);
  s.size = glm::vec2(static_cast<float>(_width), static_cast<float>(_height));
  s.border = _border;
  return &s;
}

const Sprite* Find(const std::string& _name) {
  RestorePixels();
  auto it = Reg().sprites.find(_name);
  return it == Reg().sprites.end() ? nullptr : it->second.get();
}

const Sprite* Get(const std::string& _name) {
  if (const Sprite* s = Find(_name)) return s;
  // insert reports true only for a name not yet in the set, which limits the warning to the first
  // miss.
  if (Reg().warned.insert(_name).second) Log::Warning("UI", "no sprite named '{}'", _name);
  return nullptr;
}

size_t Count() { return Reg().sprites.size(); }

std::vector<const UITexture*> Pages() {
  RestorePixels();
  std::vector<const UITexture*> out;
  for (auto& p : Reg().pages) out.push_back(p.texture.get());
  return out;
}

void KeepPixels(bool _keep) { keepPixels = _keep; }
bool KeepsPixels() { return keepPixels; }

void RepaintWhenPixelsKept(std::function<void()> _repaint) {
  if (_repaint) Reg().repaints.push_back(std::move(_repaint));
}

void RestorePixels() {
  Registry& r = Reg();
  if (!keepPixels || r.repaints.empty() || r.restoring) return;
  r.restoring = true;  // a repaint's own lookups must not start the list again
  std::vector<std::function<void()>> repaints;
  repaints.swap(r.repaints);
  for (auto& repaint : repaints) repaint();
  r.restoring = false;
}

}  // namespace Sprites
}  // namespace eng
