#pragma once
// Sprites: named pictures packed into shared atlas pages, looked up by name ("coin", "panel_green").
// The game paints them at start-up (src/content/sprites); there are no image files.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_texture.h"

namespace eng {

struct Sprite {
  std::string name;
  const UITexture* texture = nullptr;
  glm::vec2 uvMin{0.0f};     // texture coordinates of the top-left texel
  glm::vec2 uvMax{1.0f};     // ... and of the bottom-right one
  glm::vec2 size{0.0f};      // pixels; an image's native size in canvas units
  // Nine-slice borders in pixels: left, bottom, right, top. Zero: the sprite stretches whole.
  glm::vec4 border{0.0f};
};

namespace Sprites {
// Adds (or repaints, keeping the same Sprite object) a sprite from a straight-alpha RGBA8 bitmap
// of `_width` x `_height` pixels, row 0 at the top. The registry owns the sprite for the whole
// program; the returned pointer never dangles. A repaint at the same size keeps its place in the
// atlas. Sizes beyond an atlas page are refused (nullptr).
// While pages keep no pixels `_rgba` may be empty: only the sprite's size and place are kept.
const Sprite* Add(const std::string& _name, int _width, int _height, const std::vector<uint8_t>& _rgba,
                  glm::vec4 _border = glm::vec4(0.0f));
// The sprite of that name, or nullptr with a "UI:" warning (once per name) when none was added.
const Sprite* Get(const std::string& _name);
// The same without the warning.
const Sprite* Find(const std::string& _name);
size_t Count();
// The atlas pages, for the renderer and tests.
std::vector<const UITexture*> Pages();
// Whether pages keep their RGBA pixels (on by default). A run that draws nothing turns it off:
// its pages then hold sizes and places only, about 4 MB less per page.
void KeepPixels(bool _keep);
bool KeepsPixels();
// Who adds sprites while pixels are not kept says how to add them again: `_repaint` adds the
// same names with their pixels. It runs once, at the first lookup, `Pages()` or UI draw after
// pixels are kept again, so a process that runs a headless app and then a drawing one (as test
// programs do) draws whole pictures, not the blanks the headless run left.
void RepaintWhenPixelsKept(std::function<void()> _repaint);
// Runs the repaints waiting for pixels, when pixels are kept; otherwise does nothing.
void RestorePixels();
}  // namespace Sprites

}  // namespace eng
