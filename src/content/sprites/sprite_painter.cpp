/*
 * Draws the interface sprites in code and hands each one, as RGBA bytes, to eng::Sprites under a
 * name. PaintSprites is the way in: it tries the content cache first and runs the painters only
 * when that gives nothing usable. A painter builds shapes as signed-distance functions, fills them
 * into a PaintCanvas from back to front, then passes the canvas to Register. Register adds the
 * name to a shared list and, while the cache is on, keeps an encoded copy that PaintSprites writes
 * out at the end.
 */
#include "content/sprites/sprite_painter.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "content/sprites/character_icons.h"
#include "content/content_cache.h"
#include "content/sprites/paint_canvas.h"
#include "content/sprites/sdf.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;
using Shape = PaintCanvas::Shape;
namespace s = sdf;

constexpr float PI = 3.14159265358979f;
const vec4 SHADOW = Hex(0x000000, 0.28f);
const vec4 WHITE = Hex(0xFFFFFF);

// The list doubles as the "already painted" flag: PaintSprites returns at once while it holds a
// name, so whoever wants a repaint must clear it first.
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

// What this run painted, for the content cache (only while it is on).
std::vector<CachedItem>& Painted() {
  static std::vector<CachedItem> painted;
  return painted;
}

// A cached sprite: width, height (uint32), the border (4 floats), then the RGBA bytes.
CachedItem Encode(const std::string& _name, int _width, int _height, glm::vec4 _border, const std::vector<uint8_t>& _rgba) {
  // Sizes and border are copied as raw memory, so they keep the machine's own byte order. The
  // pixels start at byte 24: a 128 x 128 sprite takes 24 + 65536 = 65560 bytes. AddCached reads
  // the same layout, so the two must change together.
  CachedItem item{_name, {}};
  const uint32_t size[2] = {static_cast<uint32_t>(_width), static_cast<uint32_t>(_height)};
  item.bytes.resize(sizeof size + sizeof(glm::vec4) + _rgba.size());
  std::memcpy(item.bytes.data(), size, sizeof size);
  std::memcpy(item.bytes.data() + sizeof size, &_border, sizeof(glm::vec4));
  std::memcpy(item.bytes.data() + sizeof size + sizeof(glm::vec4), _rgba.data(), _rgba.size());
  return item;
}

// 8 bytes of size plus 16 of border, 24 in all. LoadFromCache also passes it as the read limit, so
// it must cover everything AddCached needs besides pixels.
constexpr size_t HEADER = 2 * sizeof(uint32_t) + sizeof(glm::vec4);

// `_item` may hold only its header (read for a run that keeps no pixels); its size says the rest.
bool AddCached(const CachedItem& _item) {
  uint32_t size[2];
  glm::vec4 border;
  // Keeps the two copies below from reading past the end of a short item.
  if (_item.bytes.size() < HEADER) return false;
  std::memcpy(size, _item.bytes.data(), sizeof size);
  std::memcpy(&border, _item.bytes.data() + sizeof size, sizeof border);
  // The item's full size must match its dimensions exactly: 128 x 128 needs 65536 bytes after the
  // header. Zero or oversized dimensions are refused before the pixels are looked at.
  if (size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096 ||
      _item.size - HEADER != static_cast<uint64_t>(size[0]) * size[1] * 4)
    return false;
  std::vector<uint8_t> rgba(_item.bytes.begin() + static_cast<std::ptrdiff_t>(HEADER), _item.bytes.end());
  // Either no pixels (a header-only read) or all of them; a partly read item is refused.
  if (!rgba.empty() && rgba.size() != _item.size - HEADER) return false;
  if (!eng::Sprites::Add(_item.name, static_cast<int>(size[0]), static_cast<int>(size[1]), rgba, border)) return false;
  // Recorded only once the sprite registry has accepted it, so a refused item leaves no name
  // behind.
  Names().push_back(_item.name);
  return true;
}

void Register(const std::string& _name, const PaintCanvas& _c, glm::vec4 _border = glm::vec4(0.0f)) {
  // Converted once, since the same straight-alpha bytes go to the registry and into the cache
  // copy.
  std::vector<uint8_t> rgba = _c.ToRgba();
  eng::Sprites::Add(_name, _c.Width(), _c.Height(), rgba, _border);
  Names().push_back(_name);
  if (!ContentCacheDir().empty()) Painted().push_back(Encode(_name, _c.Width(), _c.Height(), _border, rgba));
}

// Every sprite from the cache, or false (and none of them) when it has no usable copy.
bool LoadFromCache() {
  // A run that keeps no pixels needs just the dimensions and border, so it asks for no more than
  // the header of each item.
  std::optional<std::vector<CachedItem>> items =
      ReadCachedContent("sprites", eng::Sprites::KeepsPixels() ? UINT64_MAX : HEADER);
  // An empty cache counts as a miss; taking it as a hit would leave the game with no sprites and
  // nothing painted.
  if (!items || items->empty()) return false;
  for (const CachedItem& item : *items)
    if (!AddCached(item)) {
      eng::Log::Warning("CONTENT", "cached sprite '{}' is damaged; painting every sprite again", item.name);
      Names().clear();  // the ones already added are repainted under the same names
      return false;
    }
  return true;
}

// Subtracting from a signed distance moves the edge outwards: a point 2 px outside gives 2 - 4 =
// -2 when grown by 4, so it is now inside. A negative amount shrinks the shape. The shape is
// captured by value, so the result may outlive the argument.
Shape Grow(Shape _shape, float _by) {
  return [_shape, _by](vec2 _p) { return _shape(_p) - _by; };
}
// Samples the shape at the point moved back by `_by`, which moves the drawing forward by it; (0,
// 4) is 4 px down, as y grows downwards.
Shape Shift(Shape _shape, vec2 _by) {
  return [_shape, _by](vec2 _p) { return _shape(_p - _by); };
}

// A coloured emblem: soft drop shadow, dark outline, gradient body and a glossy highlight.
void Emblem(PaintCanvas& _c, Shape _shape, vec4 _top, vec4 _bottom, vec4 _outline, float _outlineWidth = 4.0f) {
  // The order matters: the outline hides most of the shadow, and the body hides all of the outline
  // but a rim `_outlineWidth` wide. On a 128 px canvas the gradient runs from y = 19.2 to 108.8
  // and is flat beyond. A highlight is up to the caller, who paints it afterwards.
  float h = static_cast<float>(_c.Height());
  _c.Fill(Shift(Grow(_shape, _outlineWidth), vec2(0, 4)), SHADOW, 5.0f);
  _c.Fill(Grow(_shape, _outlineWidth), _outline);
  _c.Fill(_shape, PaintCanvas::Vertical(_top, _bottom, h * 0.15f, h * 0.85f));
}

// A white icon with a faint shadow, so it reads on any button colour.
void Icon(PaintCanvas& _c, Shape _shape) {
  _c.Fill(Shift(_shape, vec2(0, 3)), Hex(0x000000, 0.22f), 3.0f);
  _c.Fill(_shape, WHITE);
}

// The "off" version of an icon: a red slash with a gap cut into the icon around it.
void IconOff(PaintCanvas& _c, Shape _shape) {
  // The slash has radius 6 and the cut is 5 px wider, so the icon vanishes within 11 px of the
  // diagonal and a 5 px gap shows on each side of the red. Cutting the shape itself, before Icon,
  // keeps the icon's shadow in step with it.
  Shape slash = [](vec2 _p) { return s::Segment(_p, vec2(24, 24), vec2(104, 104), 6.0f); };
  Shape cut = [_shape, slash](vec2 _p) { return s::Subtract(_shape(_p), slash(_p) - 5.0f); };
  Icon(_c, cut);
  _c.Fill(Shift(slash, vec2(0, 3)), Hex(0x000000, 0.22f), 3.0f);
  _c.Fill(slash, Hex(0xF44336));
}

void PaintCoin() {
  PaintCanvas c(128, 128);
  vec2 m(64, 62);
  c.Fill([&](vec2 _p) { return s::Circle(_p, m + vec2(0, 4), 58); }, SHADOW, 5.0f);
  // Discs go from large to small, each leaving a rim of the one below: 58 under 54 shows 4 px of
  // dark edge. The lambdas may capture by reference because Fill calls them before it returns.
  c.Fill([&](vec2 _p) { return s::Circle(_p, m, 58); }, Hex(0xB86E00));
  c.Fill([&](vec2 _p) { return s::Circle(_p, m, 54); }, PaintCanvas::Vertical(Hex(0xFFD54A), Hex(0xF29A00), 8, 116));
  c.Fill([&](vec2 _p) { return s::Ring(_p, m, 41, 2.5f); }, Hex(0xD88400, 0.9f));
  c.Fill([&](vec2 _p) { return s::Circle(_p, m, 39); }, PaintCanvas::Vertical(Hex(0xFFE27A), Hex(0xFFB300), 24, 100));
  auto star = s::StarPoints(m + vec2(0, 2), 24, 10, 5);
  c.Fill([&](vec2 _p) { return s::Polygon(_p, star) - 2.0f; }, Hex(0xE08E00));
  c.Fill([&](vec2 _p) { return s::Ellipse(_p, vec2(46, 32), vec2(20, 10)); }, Hex(0xFFFFFF, 0.35f), 4.0f);
  Register("coin", c);
}

void PaintKey() {
  PaintCanvas c(128, 128);
  Shape key = [](vec2 _p) {
    // The hole has radius 10, but Emblem's 4 px outline grows inwards too, so only a radius of 6
    // stays clear. A smaller hole must leave room for that.
    float bow = s::Subtract(s::Circle(_p, vec2(36, 64), 24), s::Circle(_p, vec2(36, 64), 10));
    float shaft = s::RoundBox(_p, vec2(82, 64), vec2(34, 7), 3);
    float tooth1 = s::RoundBox(_p, vec2(96, 78), vec2(5, 10), 2);
    float tooth2 = s::RoundBox(_p, vec2(111, 76), vec2(5, 8), 2);
    return s::Union(s::Union(bow, shaft), s::Union(tooth1, tooth2));
  };
  Emblem(c, key, Hex(0xFFE066), Hex(0xF0A500), Hex(0x9A5B00));
  c.Fill([](vec2 _p) { return s::Ellipse(_p, vec2(28, 50), vec2(8, 4)); }, Hex(0xFFFFFF, 0.45f), 3.0f);
  Register("key", c);
}

// The centre lies 4 px below the canvas middle because a five-pointed star reaches less far down
// than up: its tips end at y = 12 and about 113, leaving similar margins.
std::vector<vec2> StarShape() { return s::StarPoints(vec2(64, 68), 56, 26, 5); }

void PaintStars() {
  auto pts = StarShape();
  // With the Grow of 2 below, the body ends 1 px inside the polygon and the 4 px outline 3 px
  // outside it. Both stars use the same numbers, so they line up when one replaces the other.
  Shape star = [pts](vec2 _p) { return s::Polygon(_p, pts) + 3.0f; };  // inset, then rounded by the outline
  {
    PaintCanvas c(128, 128);
    Emblem(c, Grow(star, 2.0f), Hex(0xFFE45C), Hex(0xFFA000), Hex(0xC25E00), 4.0f);
    c.Fill([](vec2 _p) { return s::Ellipse(_p, vec2(52, 46), vec2(12, 6)); }, Hex(0xFFFFFF, 0.45f), 3.0f);
    Register("star_filled", c);
  }
  {
    PaintCanvas c(128, 128);
    Emblem(c, Grow(star, 2.0f), Hex(0x8E9AA8), Hex(0x6F7B89), Hex(0x4A5563), 4.0f);
    Register("star_empty", c);
  }
}

void PaintPadlock() {
  PaintCanvas c(128, 128);
  Shape lock = [](vec2 _p) {
    float body = s::RoundBox(_p, vec2(64, 84), vec2(40, 30), 10);
    // The intersection keeps the half of the ring above y = 48. The legs carry on from there at x
    // = 40 and 88, which is 64 -/+ the ring's radius of 24, and end inside the body, whose top is
    // at y = 54.
    float arc = s::Intersect(s::Ring(_p, vec2(64, 48), 24, 7), _p.y - 48.0f);
    float legs = s::Union(s::Segment(_p, vec2(40, 48), vec2(40, 60), 7), s::Segment(_p, vec2(88, 48), vec2(88, 60), 7));
    return s::Union(body, s::Union(arc, legs));
  };
  Emblem(c, lock, Hex(0xFFD54A), Hex(0xF29A00), Hex(0x9A5B00));
  Shape hole = [](vec2 _p) {
    return s::Union(s::Circle(_p, vec2(64, 78), 8), s::RoundBox(_p, vec2(64, 92), vec2(3.5f, 10), 2));
  };
  c.Fill(hole, Hex(0x6B3E00));
  Register("padlock", c);
}

void PaintHand() {
  PaintCanvas c(128, 128);
  // The raised finger's tip is at y = 5, so the 4 px outline just fits on the canvas; moving it
  // higher would clip it.
  Shape hand = [](vec2 _p) {
    float finger = s::Segment(_p, vec2(52, 16), vec2(52, 66), 11);
    float palm = s::RoundBox(_p, vec2(68, 92), vec2(28, 25), 16);
    float k1 = s::Circle(_p, vec2(72, 68), 10);
    float k2 = s::Circle(_p, vec2(89, 71), 9);
    float k3 = s::Circle(_p, vec2(102, 79), 7.5f);
    float thumb = s::Segment(_p, vec2(44, 94), vec2(29, 76), 9);
    return s::Union(s::Union(s::Union(finger, palm), s::Union(s::Union(k1, k2), k3)), thumb);
  };
  Emblem(c, hand, Hex(0xFFFFFF), Hex(0xE4EAF0), Hex(0x2D3540), 4.0f);
  for (const auto& line : {std::pair{vec2(62, 70), vec2(62, 80)}, std::pair{vec2(81, 72), vec2(81, 82)},
                           std::pair{vec2(96, 76), vec2(96, 86)}})
    c.Fill([line](vec2 _p) { return s::Segment(_p, line.first, line.second, 1.3f); }, Hex(0x2D3540, 0.6f));
  Register("hand", c);
}

// Praise, not a hint: a raised thumb (the pointing hand belongs to the tutorial).
void PaintThumbsUp() {
  PaintCanvas c(128, 128);
  Shape fist = [](vec2 _p) { return s::RoundBox(_p, vec2(74, 86), vec2(28, 27), 13); };
  Shape thumb = [](vec2 _p) { return s::Segment(_p, vec2(60, 66), vec2(66, 22), 11.5f); };
  Shape hand = [=](vec2 _p) { return s::Union(fist(_p), thumb(_p)); };
  Shape cuff = [](vec2 _p) { return s::RoundBox(_p, vec2(31, 88), vec2(12, 29), 5); };
  const vec4 outline = Hex(0x8A4B08);
  // One shadow for hand and cuff together, so neither casts one on the other. The cuff comes
  // before the hand because their outlines overlap, and the hand's must lie on top.
  c.Fill(Shift(Grow([=](vec2 _p) { return s::Union(hand(_p), cuff(_p)); }, 4.0f), vec2(0, 4)), SHADOW, 5.0f);
  c.Fill(Grow(cuff, 4.0f), Hex(0x1F3F73));
  c.Fill(cuff, PaintCanvas::Vertical(Hex(0x5AA0F0), Hex(0x2F6FCC), 60, 116));
  c.Fill(Grow(hand, 4.0f), outline);
  c.Fill(hand, PaintCanvas::Vertical(Hex(0xFFE07A), Hex(0xF5A623), 16, 112));
  // The curled fingers' creases and the thumb's highlight.
  for (float y : {74.0f, 88.0f, 102.0f})
    c.Fill([y](vec2 _p) { return s::Segment(_p, vec2(76, y), vec2(98, y), 1.6f); }, Hex(0x8A4B08, 0.7f));
  c.Fill([](vec2 _p) { return s::Segment(_p, vec2(60, 40), vec2(62, 28), 3.0f); }, Hex(0xFFFFFF, 0.5f), 2.0f);
  Register("thumbs_up", c);
}

void PaintChest() {
  PaintCanvas c(128, 128);
  Shape body = [](vec2 _p) { return s::RoundBox(_p, vec2(64, 88), vec2(52, 28), 8); };
  Shape lid = [](vec2 _p) { return s::RoundBox(_p, vec2(64, 46), vec2(52, 20), 16); };
  // Lid and body overlap between y = 60 and 66, so the union has no gap; the dark bar painted over
  // them at y = 63 to 69 draws the seam.
  Shape whole = [=](vec2 _p) { return s::Union(body(_p), lid(_p)); };
  c.Fill(Shift(Grow(whole, 4), vec2(0, 4)), SHADOW, 5.0f);
  c.Fill(Grow(whole, 4), Hex(0x4A2410));
  c.Fill(body, PaintCanvas::Vertical(Hex(0xB8642F), Hex(0x8A4520), 60, 116));
  c.Fill(lid, PaintCanvas::Vertical(Hex(0xD07A3E), Hex(0xA85A2A), 26, 66));
  c.Fill([](vec2 _p) { return s::RoundBox(_p, vec2(64, 66), vec2(52, 3), 1); }, Hex(0x4A2410));
  for (float x : {30.0f, 98.0f}) {
    Shape band = [x](vec2 _p) { return s::RoundBox(_p, vec2(x, 72), vec2(6, 44), 2); };
    c.Fill(band, PaintCanvas::Vertical(Hex(0xFFD54A), Hex(0xE89400), 28, 116));
  }
  c.Fill([](vec2 _p) { return s::RoundBox(_p, vec2(64, 70), vec2(13, 15), 4); }, Hex(0x7A4A00));
  c.Fill([](vec2 _p) { return s::RoundBox(_p, vec2(64, 70), vec2(10, 12), 3); },
         PaintCanvas::Vertical(Hex(0xFFE27A), Hex(0xF0A500), 58, 82));
  Shape keyhole = [](vec2 _p) {
    return s::Union(s::Circle(_p, vec2(64, 67), 3.5f), s::RoundBox(_p, vec2(64, 73), vec2(1.5f, 5), 1));
  };
  c.Fill(keyhole, Hex(0x6B3E00));
  c.Fill([](vec2 _p) { return s::RoundBox(_p, vec2(64, 34), vec2(40, 3), 3); }, Hex(0xFFFFFF, 0.25f), 2.0f);
  Register("chest", c);
}

Shape GearShape() {
  return [](vec2 _p) {
    vec2 q = _p - vec2(64, 64);
    // Eight teeth from one: the angle is folded into a single 45-degree sector around zero. At 50
    // degrees, 50 + 22.5 = 72.5, modulo 45 is 27.5, less 22.5 leaves 5. The added 4 PI is a whole
    // number of sectors, so it changes nothing but keeps fmod's argument positive, as atan2 can be
    // negative.
    float sector = 2.0f * PI / 8.0f;
    float a = std::atan2(q.y, q.x);
    a = std::fmod(a + sector * 0.5f + 4.0f * PI, sector) - sector * 0.5f;
    vec2 r = glm::length(q) * vec2(std::cos(a), std::sin(a));
    // The tooth spans radii 34 to 58, starting inside the body's 40 so that no seam shows.
    float tooth = s::RoundBox(r, vec2(46, 0), vec2(12, 10), 3);
    float body = s::Circle(_p, vec2(64, 64), 40);
    return s::Subtract(s::Union(body, tooth), s::Circle(_p, vec2(64, 64), 15));
  };
}

Shape Speaker() {
  return [](vec2 _p) {
    float box = s::RoundBox(_p, vec2(36, 64), vec2(12, 15), 3);
    float cone = s::Polygon(_p, {vec2(40, 49), vec2(68, 26), vec2(68, 102), vec2(40, 79)}) - 2.0f;
    return s::Union(box, cone);
  };
}
Shape Waves() {
  return [](vec2 _p) {
    vec2 q = _p - vec2(66, 64);
    // Negative within 0.85 radians (about 49 degrees) of the positive x axis. This is an angle,
    // not a distance; the factor 40 below turns it into roughly pixels at the rings' radii, so the
    // cut ends get a usable edge ramp.
    float wedge = std::abs(std::atan2(q.y, q.x)) - 0.85f;  // only to the right
    float w = s::Union(s::Ring(_p, vec2(66, 64), 20, 4.5f), s::Ring(_p, vec2(66, 64), 36, 4.5f));
    return s::Intersect(w, wedge * 40.0f);
  };
}
Shape Note() {
  return [](vec2 _p) {
    float h1 = s::Ellipse(_p, vec2(40, 94), vec2(15, 11));
    float h2 = s::Ellipse(_p, vec2(88, 86), vec2(15, 11));
    // Stems and heads share their right edges (x = 55 and 103), and the beam runs from the left
    // stem's outer edge to the right one's. Move them together.
    float st1 = s::RoundBox(_p, vec2(51, 60), vec2(4, 34), 1);
    float st2 = s::RoundBox(_p, vec2(99, 52), vec2(4, 34), 1);
    float beam = s::Polygon(_p, {vec2(47, 24), vec2(103, 14), vec2(103, 32), vec2(47, 42)});
    return s::Union(s::Union(s::Union(h1, h2), s::Union(st1, st2)), beam);
  };
}
Shape Vibration() {
  return [](vec2 _p) {
    // The absolute value makes a band of the solid box: 4 px to each side of its edge, so an 8 px
    // frame with an open middle.
    float phone = std::abs(s::RoundBox(_p, vec2(64, 64), vec2(19, 33), 7)) - 4.0f;
    float button = s::Circle(_p, vec2(64, 88), 3.5f);
    float left = s::Polyline(_p, {vec2(30, 42), vec2(22, 53), vec2(30, 64), vec2(22, 75), vec2(30, 86)}, 3.5f);
    float right = s::Polyline(_p, {vec2(98, 42), vec2(106, 53), vec2(98, 64), vec2(106, 75), vec2(98, 86)}, 3.5f);
    return s::Union(s::Union(phone, button), s::Union(left, right));
  };
}
Shape ShadowIcon() {
  return [](vec2 _p) {
    // A ball lit from the upper left and its flat shadow on the ground.
    float ball = s::Circle(_p, vec2(56, 44), 24);
    float shade = s::Ellipse(_p, vec2(72, 100), vec2(40, 8));
    return s::Union(ball, shade);
  };
}

void PaintSwitchIcons() {
  struct Pair {
    const char* name;
    Shape on;
    Shape off;
  };
  // Sound is the one switch whose two shapes differ: off drops the waves as well as gaining the
  // slash that IconOff adds to each.
  Shape speakerOn = [](vec2 _p) { return s::Union(Speaker()(_p), Waves()(_p)); };
  Pair pairs[] = {{"sound", speakerOn, Speaker()},
                  {"music", Note(), Note()},
                  {"vibration", Vibration(), Vibration()},
                  {"shadow", ShadowIcon(), ShadowIcon()}};
  for (auto& p : pairs) {
    PaintCanvas on(128, 128), off(128, 128);
    Icon(on, p.on);
    IconOff(off, p.off);
    Register(std::string(p.name) + "_on", on);
    Register(std::string(p.name) + "_off", off);
  }
  PaintCanvas gear(128, 128);
  Icon(gear, GearShape());
  Register("gear", gear);
}

void PaintArrows() {
  Shape chevron = [](vec2 _p) { return s::Polyline(_p, {vec2(80, 24), vec2(42, 64), vec2(80, 104)}, 11); };
  Shape back = [](vec2 _p) {
    return s::Union(s::Polyline(_p, {vec2(62, 30), vec2(28, 64), vec2(62, 98)}, 10),
                    s::Segment(_p, vec2(32, 64), vec2(100, 64), 10));
  };
  Shape check = [](vec2 _p) { return s::Polyline(_p, {vec2(28, 66), vec2(52, 90), vec2(100, 38)}, 11); };
  Shape cross = [](vec2 _p) {
    return s::Union(s::Segment(_p, vec2(34, 34), vec2(94, 94), 11), s::Segment(_p, vec2(94, 34), vec2(34, 94), 11));
  };
  // Flips the chevron about x = 64: its tip at 42 lands at 86.
  Shape mirror = [chevron](vec2 _p) { return chevron(vec2(128.0f - _p.x, _p.y)); };
  std::pair<const char*, Shape> icons[] = {
      {"arrow_left", chevron}, {"arrow_right", mirror}, {"back", back}, {"check", check}, {"cross", cross}};
  for (auto& [name, shape] : icons) {
    PaintCanvas c(128, 128);
    Icon(c, shape);
    Register(name, c);
  }
}

struct Tone {
  const char* name;
  unsigned top, bottom, lip;
};
const Tone TONES[] = {
    {"green", 0x6BD66F, 0x3DB54A, 0x2A8A36}, {"blue", 0x5CB4F5, 0x2F8FE0, 0x1F65A8},
    {"orange", 0xFFBE3D, 0xFF9510, 0xC96A00}, {"red", 0xFF6B6B, 0xE94141, 0xA82A2A},
    {"grey", 0xB4BCC6, 0x939CA7, 0x69727D},  {"white", 0xFFFFFF, 0xF0F3F7, 0xBFC8D3},
};

// Panels: flat with a soft top-down gradient and a thin darker rim. Buttons: a raised face on
// a darker lip, with a gloss band, so they read as pressable. Both nine-slice with 48 px corners.
void PaintPanelsAndButtons() {
  // The corner curve ends 38 px from the canvas edge (a 2 px margin plus 36), inside the 48 px
  // border, so stretching the middle does not distort it. A larger radius must stay within that
  // border.
  const float R = 36.0f;
  for (const Tone& t : TONES) {
    {
      PaintCanvas c(128, 128);
      Shape box = [R](vec2 _p) { return s::RoundBox(_p, vec2(64, 64), vec2(62, 62), R); };
      c.Fill(box, Hex(t.lip));
      c.Fill(Grow(box, -3), PaintCanvas::Vertical(Hex(t.top), Hex(t.bottom), 4, 124));
      Register(std::string("panel_") + t.name, c, glm::vec4(48.0f));
    }
    {
      PaintCanvas c(128, 128);
      Shape lip = [R](vec2 _p) { return s::RoundBox(_p, vec2(64, 66), vec2(62, 60), R); };
      // The face ends at y = 114 and the lip at 126, so 12 px of lip shows below the face.
      Shape face = [R](vec2 _p) { return s::RoundBox(_p, vec2(64, 58), vec2(62, 56), R); };
      c.Fill(Shift(lip, vec2(0, 1)), Hex(0x000000, 0.25f), 3.0f);
      c.Fill(lip, Hex(t.lip));
      c.Fill(face, PaintCanvas::Vertical(Hex(t.top), Hex(t.bottom), 2, 114));
      Shape gloss = [R](vec2 _p) { return s::RoundBox(_p, vec2(64, 28), vec2(50, 16), R * 0.5f); };
      // The white fades to zero alpha at y = 44, where the band ends, so its lower edge does not
      // show.
      c.Fill(gloss, PaintCanvas::Vertical(Hex(0xFFFFFF, 0.32f), Hex(0xFFFFFF, 0.0f), 12, 44), 2.0f);
      Register(std::string("button_") + t.name, c, glm::vec4(48.0f));
    }
  }
}

void PaintBasics() {
  {
    PaintCanvas c(128, 128);
    c.Fill([](vec2 _p) { return s::Circle(_p, vec2(64, 64), 62); }, WHITE);
    Register("circle", c);
  }
  {
    PaintCanvas c(128, 128);
    c.Fill([](vec2 _p) { return s::Ring(_p, vec2(64, 64), 55, 7); }, WHITE);
    Register("ring", c);
  }
  {
    PaintCanvas c(16, 16);
    // A constant distance far below zero is inside everywhere, so each pixel gets full coverage
    // and the border has no soft edge.
    c.Fill([](vec2) { return -100.0f; }, WHITE);
    Register("square", c);
  }
  {
    // Dark towards the corners, clear in the middle: laid over the whole screen.
    PaintCanvas c(256, 256);
    c.Fill([](vec2) { return -100.0f; },
           [](vec2 _p) {
             // The distance is 1 at the middle of a side and about 1.41 in a corner. Darkening
             // starts at 0.45 and eases in by a smoothstep: the middle of a side gets t = 0.58 and
             // alpha of about 0.40, a corner the full 0.65.
             float d = glm::length((_p - vec2(128)) / 128.0f);
             float t = std::clamp((d - 0.45f) / 0.95f, 0.0f, 1.0f);
             return Hex(0x000000, 0.65f * t * t * (3.0f - 2.0f * t));
           });
    Register("vignette", c);
  }
  {
    PaintCanvas c(8, 256);
    c.Fill([](vec2) { return -100.0f; }, PaintCanvas::Vertical(Hex(0xFFFFFF, 1.0f), Hex(0xFFFFFF, 0.0f), 0, 256));
    Register("gradient", c);
  }
}

}  // namespace

void PaintSprites() {
  // Makes repeated calls harmless: sprites already registered are neither loaded nor painted
  // again.
  if (!Names().empty()) return;
  if (!eng::Sprites::KeepsPixels())  // this run keeps sizes only: a later drawing one paints again
    eng::Sprites::RepaintWhenPixelsKept([] {
      // Without this the guard at the top would end the repaint at once.
      Names().clear();
      PaintSprites();
    });
  if (LoadFromCache()) return;
  PaintCoin();
  PaintKey();
  PaintStars();
  PaintPadlock();
  PaintHand();
  PaintThumbsUp();
  PaintChest();
  PaintSwitchIcons();
  PaintArrows();
  PaintPanelsAndButtons();
  PaintBasics();
  PaintCharacterIcons();
  // Filled only when the painters ran with the cache on; after a cache hit the function has
  // already returned, so the stored copy is not rewritten.
  if (!Painted().empty()) {
    WriteCachedContent("sprites", Painted());
    // Emptied so that a later repaint does not store each sprite twice; clear alone keeps the
    // capacity, hence the request to shrink.
    Painted().clear();
    Painted().shrink_to_fit();
  }
}

// A reference to the live list, in order of registration. It is empty until PaintSprites has run,
// and a repaint clears and refills it.
const std::vector<std::string>& SpriteNames() { return Names(); }

}  // namespace content
