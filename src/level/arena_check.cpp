/*
 * Finds placement problems in an arena by flattening its parts to convex polygons in the floor
 * plane. Walls, blocks and skittles become footprints; pairs go through a separating-axis test,
 * and rays cast from a point tell whether walls surround it. Check builds on CheckPlacement, which
 * level loading also calls by itself, and both rest on IsEnclosed. Nothing is kept between calls:
 * problems are gathered as text, so one call can report several.
 */
#include "level/arena_check.h"

#include <fmt/format.h>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>

#include "engine/scene/transform.h"
#include "level/arena_metrics.h"

namespace level::arena_check {
namespace {
using Poly = std::vector<glm::vec2>;

// The footprint of a box of `_size` rotated by Euler `_rotation` and centred at `_position`.
Poly BoxFootprint(const glm::vec3& _position, const glm::vec3& _rotation, const glm::vec3& _size) {
  // Full rotation is applied in 3D and y is then dropped, so the footprint is the box's middle
  // plane seen from above. An unrotated wall (3.0 by 0.5) at the origin gives corners at x +-1.5
  // and z +-0.25.
  glm::quat q = eng::EulerToQuat(_rotation);
  glm::vec3 h = _size * 0.5f;
  Poly out;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      glm::vec3 p = _position + q * glm::vec3(sx * h.x, 0.0f, sz * h.z);
      out.push_back({p.x, p.z});
    }
  // The loops yield (-,-), (-,+), (+,-), (+,+). Without the swap, edges built from neighbouring
  // corners would cross the box diagonally and spoil both the axis test and the ray test.
  std::swap(out[2], out[3]);  // corners in order around the box
  return out;
}

// Sixteen points on the circle, so the polygon lies just inside it: with radius 0.5 the middle of
// an edge is about 0.49 from the centre.
Poly CircleFootprint(const glm::vec3& _position, float _radius) {
  Poly out;
  for (int i = 0; i < 16; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / 16.0f;
    out.push_back({_position.x + _radius * std::cos(a), _position.z + _radius * std::sin(a)});
  }
  return out;
}

Poly PrismFootprint(const glm::vec3& _position, const glm::vec3& _rotation, const glm::vec3& _size) {
  glm::quat q = eng::EulerToQuat(_rotation);
  glm::vec3 h = _size * 0.5f;
  Poly out;
  // Three corners make the right triangle, with the right angle at -x, -z as BLOCK_KINDS describes
  // it. The corner at +x, +z is left out, so things may stand in that half of the bounding box.
  for (glm::vec3 c : {glm::vec3(-h.x, 0, -h.z), glm::vec3(h.x, 0, -h.z), glm::vec3(-h.x, 0, h.z)}) {
    glm::vec3 p = _position + q * c;
    out.push_back({p.x, p.z});
  }
  return out;
}

// The id indexes BLOCK_KINDS unchecked, so it must lie in 0..4; data parsed with BLOCK_KIND_COUNT
// as the limit keeps to that. Cylinders ignore rotation and take their radius from size.x, so the
// disc kind gets 1.2.
Poly BlockFootprint(const level::LevelData::BlockData& _b) {
  const auto& kind = content::BLOCK_KINDS[static_cast<size_t>(_b.id)];
  switch (kind.shape) {
    case content::BlockShape::BOX: return BoxFootprint(_b.position, _b.rotation, kind.size);
    case content::BlockShape::CYLINDER: return CircleFootprint(_b.position, kind.size.x * 0.5f);
    case content::BlockShape::PRISM: return PrismFootprint(_b.position, _b.rotation, kind.size);
  }
  return {};
}

// Separating-axis test of two convex polygons, grown by `_margin`.
bool Overlap(const Poly& _a, const Poly& _b, float _margin) {
  // Two convex shapes are apart exactly when the normal of some edge of either one separates their
  // projections, so the edges of both are tried.
  for (const Poly* p : {&_a, &_b}) {
    for (size_t i = 0; i < p->size(); ++i) {
      glm::vec2 e = (*p)[(i + 1) % p->size()] - (*p)[i];
      // An edge of almost no length has no usable direction, and normalizing it would divide by
      // nearly zero.
      if (glm::length(e) < 1e-6f) continue;
      glm::vec2 n = glm::normalize(glm::vec2(-e.y, e.x));
      float amin = std::numeric_limits<float>::max(), amax = -amin, bmin = amin, bmax = -amin;
      for (auto v : _a) {
        float d = glm::dot(v, n);
        amin = std::min(amin, d);
        amax = std::max(amax, d);
      }
      for (auto v : _b) {
        float d = glm::dot(v, n);
        bmin = std::min(bmin, d);
        bmax = std::max(bmax, d);
      }
      // One separating axis settles it. The margin demands a minimum gap: with 0.1, shapes ending
      // at 1.0 and starting at 1.05 are not separated, as 1.1 > 1.05. With margin 0, shapes that
      // just touch count as apart.
      if (amax + _margin <= bmin || bmax + _margin <= amin) return false;
    }
  }
  return true;
}

// A named footprint; `isWall` lets Check leave out wall against wall pairs.
struct Item {
  std::string name;
  Poly shape;
  bool isWall;
};

std::vector<Item> Items(const level::LevelData& _d) {
  std::vector<Item> items;
  for (size_t i = 0; i < _d.walls.size(); ++i)
    items.push_back({fmt::format("walls[{}]", i),
                     BoxFootprint(_d.walls[i].position, _d.walls[i].rotation, content::WALL_SIZE), true});
  for (size_t i = 0; i < _d.blocks.size(); ++i)
    items.push_back({fmt::format("blocks[{}]", i), BlockFootprint(_d.blocks[i]), false});
  for (size_t i = 0; i < _d.skittles.size(); ++i)
    items.push_back({fmt::format("skittles[{}]", i), CircleFootprint(_d.skittles[i].position, content::SKITTLE_RADIUS),
                     false});
  return items;
}

// Distance along the ray to the first crossing of polygon `_p`'s edges, or infinity.
float RayToPoly(glm::vec2 _o, glm::vec2 _d, const Poly& _p) {
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < _p.size(); ++i) {
    glm::vec2 a = _p[i], b = _p[(i + 1) % _p.size()];
    glm::vec2 e = b - a;
    // Solves _o + t * _d = a + s * e with 2D cross products. From (0, 0) along (1, 0) to the edge
    // (2, -1)..(2, 1): den is 2, t is 2 and s is 0.5, a hit at distance 2. Since t is a distance
    // only for a unit `_d`, callers pass a normalized direction.
    float den = _d.x * e.y - _d.y * e.x;
    // A ray parallel to the edge has no single crossing; the neighbouring edges of the polygon
    // give the hit instead.
    if (std::abs(den) < 1e-9f) continue;
    glm::vec2 w = a - _o;
    float t = (w.x * e.y - w.y * e.x) / den;
    float s = (w.x * _d.y - w.y * _d.x) / den;
    // Hits behind the origin (t < 0) or beyond the ends of the edge (s outside 0..1) do not count.
    if (t >= 0.0f && s >= 0.0f && s <= 1.0f) best = std::min(best, t);
  }
  return best;
}
}  // namespace

bool IsEnclosed(const level::LevelData& _data, float _x, float _z) {
  std::vector<Poly> walls;
  for (auto& w : _data.walls) walls.push_back(BoxFootprint(w.position, w.rotation, content::WALL_SIZE));
  // The diagonal of the largest arena, hypot(14, 20) or about 24.4: a wall farther off than that
  // does not close the arena.
  const float reach = std::hypot(content::ARENA_MAX_WIDTH, content::ARENA_MAX_DEPTH);
  // 64 directions: a gap narrower than the ball between two segments still shows at this density
  // for arenas of the sizes we author.
  for (int i = 0; i < 64; ++i) {
    // The half step starts the rays at 2.8125 degrees, so none runs exactly along the x or z axis.
    float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 64.0f;
    glm::vec2 d(std::cos(a), std::sin(a));
    float best = std::numeric_limits<float>::infinity();
    for (auto& w : walls) best = std::min(best, RayToPoly({_x, _z}, d, w));
    // A single open direction is enough to fail. With no walls at all `best` stays infinite, so
    // the answer is false.
    if (best > reach) return false;
  }
  return true;
}

namespace {
// Heights (y) a placed thing may start at: from a little below the floor to twice a wall's height.
constexpr float LOWEST_START = -content::WALL_SIZE.y;
// With walls 1.2 high the accepted range is -1.2..2.4, both ends included.
constexpr float HIGHEST_START = 2.0f * content::WALL_SIZE.y;

// Adds at most one problem per point; the height is looked at only when the point is enclosed.
void CheckPoint(const level::LevelData& _d, const std::string& _name, const glm::vec3& _p, std::vector<std::string>& _out) {
  if (!IsEnclosed(_d, _p.x, _p.z))
    _out.push_back(fmt::format("{} ({:.2f}, {:.2f}) is not inside the walls", _name, _p.x, _p.z));
  else if (_p.y < LOWEST_START || _p.y > HIGHEST_START)
    _out.push_back(fmt::format("{} height {:.2f} is outside {:.2f}..{:.2f}", _name, _p.y, LOWEST_START, HIGHEST_START));
}
}  // namespace

std::vector<std::string> CheckPlacement(const level::LevelData& _d) {
  std::vector<std::string> problems;
  // The ball comes first because LevelData::Load reports only the first problem.
  CheckPoint(_d, "positionBall", _d.positionBall, problems);
  CheckPoint(_d, "positionKey", _d.positionKey, problems);
  for (size_t i = 0; i < _d.skittles.size(); ++i)
    CheckPoint(_d, fmt::format("skittles[{}]", i), _d.skittles[i].position, problems);
  return problems;
}

std::vector<std::string> Check(const level::LevelData& _d) {
  std::vector<std::string> problems;
  if (_d.walls.size() < 4) problems.push_back("fewer than four walls cannot enclose an arena");
  if (_d.skittles.empty()) problems.push_back("no skittles");

  auto items = Items(_d);
  // Skittles need a little air so their ragdolls do not start inside each other.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].isWall && items[j].isWall) continue;  // segments meet at the corners by design
      // The margin of 0.1 means two skittles of radius 0.5 need their centres about 1.1 apart.
      if (Overlap(items[i].shape, items[j].shape, 0.1f))
        problems.push_back(fmt::format("{} overlaps {}", items[i].name, items[j].name));
    }

  for (auto& p : CheckPlacement(_d)) problems.push_back(std::move(p));
  struct Point {
    const char* name;
    glm::vec3 p;
    float room;
  };
  // The discs have radius 0.5 + 0.3 = 0.8, which leaves 0.3 of free floor around the ball and the
  // key.
  for (const Point& pt : {Point{"positionBall", _d.positionBall, content::BALL_RADIUS + 0.3f},
                          Point{"positionKey", _d.positionKey, content::KEY_RADIUS + 0.3f}}) {
    if (!IsEnclosed(_d, pt.p.x, pt.p.z)) continue;  // said above
    Poly disc = CircleFootprint(pt.p, pt.room);
    for (auto& it : items)
      if (Overlap(disc, it.shape, 0.0f))
        problems.push_back(fmt::format("{} has no room: it touches {}", pt.name, it.name));
  }
  // CheckPlacement does not look at blocks, so they are tested here, by their centres only.
  for (size_t i = 0; i < _d.blocks.size(); ++i) {
    auto& p = _d.blocks[i].position;
    if (!IsEnclosed(_d, p.x, p.z)) problems.push_back(fmt::format("blocks[{}] is not inside the walls", i));
  }
  return problems;
}

}  // namespace level::arena_check
