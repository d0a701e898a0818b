/*
 * Makes functions that turn a unit direction from a mesh's centre into a colour, and paints meshes
 * with them. Bands, wedges, swirls and checks work from latitude and longitude, spots and specks
 * from the angle to spread-out points, and blotches from hashed noise. Each pattern holds copies
 * of its settings, so it can outlive the call that made it, and with no random state the same
 * arguments give the same picture. Paint evaluates a pattern once per vertex.
 */
#include "content/skins/surface_patterns.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh.h"

namespace content::skins {
namespace {
constexpr float PI = glm::pi<float>();

// 0 at the south pole, 1 at the north pole, even in arc length.
float Latitude(const glm::vec3& _d) { return std::asin(std::clamp(_d.y, -1.0f, 1.0f)) / PI + 0.5f; }
// 0..1 around Y.
float Longitude(const glm::vec3& _d) { return std::atan2(_d.z, _d.x) / (2.0f * PI) + 0.5f; }

// Wraps in both directions: with 3 colours, index 4 gives colour 1 and index -1 gives colour 2. An
// empty list gives white.
eng::Color Pick(const std::vector<eng::Color>& _colors, int _i) {
  if (_colors.empty()) return eng::Color::White();
  const int n = static_cast<int>(_colors.size());
  return _colors[static_cast<size_t>(((_i % n) + n) % n)];
}

// Evenly spread points on the unit sphere (a Fibonacci lattice), turned by `_seed`.
std::vector<glm::vec3> SpreadPoints(int _count, unsigned _seed) {
  std::vector<glm::vec3> points;
  // The golden angle, about 2.4 radians: successive points turned by it do not line up in columns.
  const float golden = PI * (3.0f - std::sqrt(5.0f));
  const float twist = static_cast<float>(_seed % 97) * 0.37f;
  for (int i = 0; i < _count; ++i) {
    // Equal steps in y cut the sphere into equal areas. Four points get y = 0.75, 0.25, -0.25 and
    // -0.75, so none sits on a pole.
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(_count);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = golden * static_cast<float>(i) + twist;
    points.emplace_back(r * std::cos(a), y, r * std::sin(a));
  }
  return points;
}

float Hash(int _x, int _y, int _z, unsigned _seed) {
  // Unsigned arithmetic, so that overflow and negative coordinates wrap in a defined way.
  unsigned h = static_cast<unsigned>(_x) * 73856093u ^ static_cast<unsigned>(_y) * 19349663u ^
               static_cast<unsigned>(_z) * 83492791u ^ _seed * 2654435761u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly; the result runs from 0 to 1, both included.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(const glm::vec3& _p, unsigned _seed) {
  // Floor, not truncation, keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
  const glm::vec3 f = glm::floor(_p);
  const glm::vec3 t = _p - f;
  // Smoothstep: 0.25 becomes about 0.16. Its slope is zero at both ends, so neighbouring cells
  // join without a crease.
  const glm::vec3 s = t * t * (3.0f - 2.0f * t);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
  auto at = [&](int _dx, int _dy, int _dz) { return Hash(x + _dx, y + _dy, z + _dz, _seed); };
  auto lerp = [](float _a, float _b, float _k) { return _a + (_b - _a) * _k; };
  const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), s.x), x10 = lerp(at(0, 1, 0), at(1, 1, 0), s.x);
  const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), s.x), x11 = lerp(at(0, 1, 1), at(1, 1, 1), s.x);
  return lerp(lerp(x00, x10, s.y), lerp(x01, x11, s.y), s.z);
}
}  // namespace

Pattern Solid(eng::Color _color) {
  return [_color](const glm::vec3&) { return _color; };
}

Pattern Bands(std::vector<eng::Color> _colors, int _count) {
  return [_colors, _count](const glm::vec3& _d) {
    // The north pole has latitude 1, which would give index _count; with 5 bands the minimum
    // brings it back to 4.
    return Pick(_colors, std::min(_count - 1, static_cast<int>(Latitude(_d) * static_cast<float>(_count))));
  };
}

Pattern Wedges(std::vector<eng::Color> _colors, int _count) {
  return [_colors, _count](const glm::vec3& _d) {
    // Longitude 1 gives index _count, which Pick wraps. With 6 wedges and 3 colours that is colour
    // 0 again, so the seam closes; the count should be a multiple of the number of colours.
    return Pick(_colors, static_cast<int>(Longitude(_d) * static_cast<float>(_count)));
  };
}

Pattern Swirl(eng::Color _a, eng::Color _b, int _count, float _turns) {
  return [=](const glm::vec3& _d) {
    // The stripes lean because longitude shifts with latitude: from pole to pole the shift is
    // _turns full circles.
    const float t = Longitude(_d) + Latitude(_d) * _turns;
    // An even _count makes the stripes match where longitude jumps from 1 to 0.
    return static_cast<int>(std::floor(t * static_cast<float>(_count))) % 2 == 0 ? _a : _b;
  };
}

Pattern Spots(eng::Color _base, eng::Color _spot, int _count, float _radius) {
  // The centres are worked out once here and copied into the pattern, not recomputed for each
  // direction.
  const std::vector<glm::vec3> centres = SpreadPoints(_count, 11);
  // For unit vectors a dot product above this cosine means an angle below _radius, in radians; 0.3
  // gives about 0.955.
  const float cosRadius = std::cos(_radius);
  return [=](const glm::vec3& _d) {
    for (const glm::vec3& c : centres)
      if (glm::dot(_d, c) > cosRadius) return _spot;
    return _base;
  };
}

Pattern TwoTone(eng::Color _top, eng::Color _bottom, int _waves, float _amplitude) {
  return [=](const glm::vec3& _d) {
    // The edge is a height in y, not a latitude. A whole number of waves makes it meet itself at
    // the seam.
    const float edge = _amplitude * std::sin(Longitude(_d) * 2.0f * PI * static_cast<float>(_waves));
    return _d.y > edge ? _top : _bottom;
  };
}

Pattern Checker(eng::Color _a, eng::Color _b, int _rows) {
  return [=](const glm::vec3& _d) {
    const int row = static_cast<int>(Latitude(_d) * static_cast<float>(_rows));
    // Twice as many columns as rows gives cells equal angles both ways, 30 degrees for 6 rows. The
    // even column count also closes the seam.
    const int col = static_cast<int>(Longitude(_d) * static_cast<float>(_rows * 2));
    return (row + col) % 2 == 0 ? _a : _b;
  };
}

Pattern Blotches(eng::Color _low, eng::Color _high, float _scale, float _level, unsigned _seed) {
  return [=](const glm::vec3& _d) {
    const glm::vec3 p = _d * _scale + glm::vec3(17.0f);
    // The weights add up to 1, so the sum stays in 0..1 and _level is a threshold in that range.
    // The second layer is 2.3 times finer and has its own seed.
    const float n = 0.65f * ValueNoise(p, _seed) + 0.35f * ValueNoise(p * 2.3f, _seed + 1);
    return n > _level ? _high : _low;
  };
}

Pattern Specks(eng::Color _base, eng::Color _speck, int _count, float _radius, unsigned _seed) {
  const std::vector<glm::vec3> centres = SpreadPoints(_count, _seed);
  const float cosRadius = std::cos(_radius);
  return [=](const glm::vec3& _d) {
    // The shift is hashed from the centre itself, so a speck stays put between calls; it is at
    // most 0.04 per axis before normalising.
    for (const glm::vec3& c : centres) {
      // Scatter the lattice a little so the specks do not line up.
      const glm::vec3 j = glm::normalize(c + 0.08f * glm::vec3(Hash(int(c.x * 1e3f), 1, 2, _seed) - 0.5f,
                                                               Hash(3, int(c.y * 1e3f), 4, _seed) - 0.5f,
                                                               Hash(5, 6, int(c.z * 1e3f), _seed) - 0.5f));
      if (glm::dot(_d, j) > cosRadius) return _speck;
    }
    return _base;
  };
}

Pattern Layer(Pattern _bottom, Pattern _top, std::function<bool(const glm::vec3&)> _where) {
  // Only the pattern chosen for a direction is evaluated.
  return [=](const glm::vec3& _d) { return _where(_d) ? _top(_d) : _bottom(_d); };
}

void Paint(eng::Mesh& _mesh, const Pattern& _pattern, const glm::vec3& _centre) {
  // Earlier colours are all overwritten. With one colour per vertex, a pattern's edges are only as
  // sharp as the vertex spacing.
  _mesh.colors.resize(_mesh.positions.size());
  for (size_t i = 0; i < _mesh.positions.size(); ++i) {
    glm::vec3 d = _mesh.positions[i] - _centre;
    const float len = glm::length(d);
    // A vertex at the centre has no direction and is painted as if it pointed straight up.
    d = len > 1e-6f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
    _mesh.colors[i] = _pattern(d);
  }
  _mesh.MarkChanged();
}

}  // namespace content::skins
