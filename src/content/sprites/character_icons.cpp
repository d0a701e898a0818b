/*
 * Paints a square portrait for a table row and hands its pixels to the sprite store.
 * PaintCharacterIcons walks the table; Paint lays signed-distance shapes over one another on a
 * fresh canvas, so later fills cover earlier ones. The row's mark decides what goes behind the
 * head, which shape the head has, and whether a hat follows the face.
 */
#include "content/sprites/character_icons.h"

#include <string>

#include "content/sprites/paint_canvas.h"
#include "content/sprites/sdf.h"
#include "engine/ui/sprite.h"

namespace content {
namespace {
using glm::vec2;
using glm::vec4;
namespace s = sdf;

enum class Mark { NONE, CAT, BUNNY, ROBOT, ALIEN, BEAR, GENT };

struct Portrait {
  const char* name;
  unsigned color;
  Mark mark;
};

// The catalogue's skins (content/character_skins.cpp), in its order.
const Portrait PORTRAITS[] = {{"Buddy", 0xFFB347, Mark::NONE}, {"Cat", 0xF5A3C7, Mark::CAT},
                              {"Bunny", 0xEDEDF5, Mark::BUNNY}, {"Robot", 0x8FB8DE, Mark::ROBOT},
                              {"Alien", 0x8EE07A, Mark::ALIEN}, {"Bear", 0xC48A5A, Mark::BEAR},
                              {"Gent", 0xF4D35E, Mark::GENT}};
const vec4 SHADOW = Hex(0x000000, 0.25f);
const vec4 INK = Hex(0x2B2B3A);

// Scales the colour channels and keeps alpha, so a factor of 0.78 turns a full channel of 1.0 into
// 0.78.
vec4 Shade(vec4 _c, float _f) { return vec4(glm::vec3(_c) * _f, _c.a); }

void Paint(const Portrait& _p) {
  constexpr int SIZE = 256;
  PaintCanvas c(SIZE, SIZE);
  const vec4 body = Hex(_p.color), dark = Shade(body, 0.78f);
  // Head parts are offsets from this point, but the head's gradient rows below are absolute: 42
  // and 142 are 92 minus and plus the radius 50. Moving the head means changing those too.
  const vec2 head(128, 92);
  // The body, a skittle's bowling-pin curve, and its shadow on the ground.
  c.Fill([](vec2 _q) { return s::Ellipse(_q, vec2(128, 236), vec2(62, 12)); }, SHADOW, 6.0f);
  auto torso = [](vec2 _q) { return s::Union(s::Ellipse(_q, vec2(128, 182), vec2(58, 56)), s::RoundBox(_q, vec2(128, 140), vec2(30, 30), 14)); };
  c.Fill(torso, PaintCanvas::Vertical(body, dark, 120, 236));
  // The head's marks behind it.
  switch (_p.mark) {
    case Mark::CAT:
      for (float side : {-1.0f, 1.0f}) {
        std::vector<vec2> ear = {head + vec2(side * 20, -30), head + vec2(side * 52, -66), head + vec2(side * 54, -14)};
        // Subtracting 3 from the distance grows the triangle by 3 pixels and rounds its tips.
        c.Fill([ear](vec2 _q) { return s::Polygon(_q, ear) - 3.0f; }, dark);
      }
      break;
    case Mark::BUNNY:
      for (float side : {-1.0f, 1.0f})
        c.Fill([head, side](vec2 _q) { return s::Ellipse(_q, head + vec2(side * 22, -66), vec2(14, 40)); }, body);
      break;
    case Mark::BEAR:
      for (float side : {-1.0f, 1.0f}) c.Fill([head, side](vec2 _q) { return s::Circle(_q, head + vec2(side * 40, -34), 18); }, dark);
      break;
    case Mark::ROBOT:
    case Mark::ALIEN:
      c.Fill([head](vec2 _q) { return s::Segment(_q, head + vec2(0, -44), head + vec2(0, -78), 4); }, INK);
      c.Fill([head](vec2 _q) { return s::Circle(_q, head + vec2(0, -82), 10); }, Hex(_p.mark == Mark::ROBOT ? 0xE84855 : 0xFFE066));
      break;
    // GENT lands here with NONE, because its hat must be painted after the head.
    default:
      break;
  }
  if (_p.mark == Mark::ROBOT)
    c.Fill([head](vec2 _q) { return s::RoundBox(_q, head, vec2(48, 44), 12); }, PaintCanvas::Vertical(body, dark, 48, 136));
  else
    c.Fill([head](vec2 _q) { return s::Circle(_q, head, 50); }, PaintCanvas::Vertical(body, dark, 42, 142));
  // The face.
  for (float side : {-1.0f, 1.0f}) {
    c.Fill([head, side](vec2 _q) { return s::Circle(_q, head + vec2(side * 18, -4), 9); }, INK);
    // The glint's +3 is not multiplied by `side`, so both eyes catch light from the same
    // direction.
    c.Fill([head, side](vec2 _q) { return s::Circle(_q, head + vec2(side * 18 + 3, -7), 3); }, Hex(0xFFFFFF));
  }
  // The smile is what a higher, slightly larger circle leaves of the lower one: at the middle,
  // offsets 21 to 28 below the head's centre.
  c.Fill([head](vec2 _q) { return s::Subtract(s::Circle(_q, head + vec2(0, 14), 14), s::Circle(_q, head + vec2(0, 6), 15)); }, INK);
  if (_p.mark == Mark::GENT) {
    c.Fill([head](vec2 _q) { return s::RoundBox(_q, head + vec2(0, -48), vec2(58, 5), 3); }, INK);
    c.Fill([head](vec2 _q) { return s::RoundBox(_q, head + vec2(0, -76), vec2(32, 28), 4); }, INK);
    c.Fill([head](vec2 _q) { return s::RoundBox(_q, head + vec2(0, -56), vec2(32, 5), 1); }, Hex(0xE84855));
  }
  // A soft highlight.
  c.Fill([head](vec2 _q) { return s::Ellipse(_q, head + vec2(-24, -26), vec2(14, 8)); }, Hex(0xFFFFFF, 0.4f), 5.0f);
  eng::Sprites::Add(std::string("character_") + _p.name, SIZE, SIZE, c.ToRgba());
}
}  // namespace

void PaintCharacterIcons() {
  for (const Portrait& p : PORTRAITS) Paint(p);
}

}  // namespace content
