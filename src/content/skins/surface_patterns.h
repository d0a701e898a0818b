#pragma once
// Procedural surface patterns for the ball skins, painted into a mesh's vertex colours (the lit
// shader multiplies them with the material's "_Color"). A pattern maps a direction from the
// mesh's centre (unit length, Y up) to a colour, so the same pattern reads the same on a sphere,
// a rounded cube or a gem. Fine meshes give crisp edges: a pattern changes between vertices.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace eng {
class Mesh;
}

namespace content::skins {

using Pattern = std::function<eng::Color(const glm::vec3& _direction)>;

Pattern Solid(eng::Color _color);
// `_count` bands of equal height from the south pole up, alternating the colours.
Pattern Bands(std::vector<eng::Color> _colors, int _count);
// `_count` wedges around Y from pole to pole, cycling through the colours.
Pattern Wedges(std::vector<eng::Color> _colors, int _count);
// Bands that wind `_turns` times around Y from pole to pole (a candy swirl).
Pattern Swirl(eng::Color _a, eng::Color _b, int _count, float _turns);
// Round spots of `_radius` radians on `_count` points spread evenly over the sphere.
Pattern Spots(eng::Color _base, eng::Color _spot, int _count, float _radius);
// Top and bottom colours split by a line that waves `_waves` times around, `_amplitude` high.
Pattern TwoTone(eng::Color _top, eng::Color _bottom, int _waves, float _amplitude);
// A latitude-longitude checker of `_rows` rows.
Pattern Checker(eng::Color _a, eng::Color _b, int _rows);
// Smooth value noise thresholded at `_level` (0..1): `_high` above, `_low` below; `_scale` is the
// number of noise cells across the sphere.
Pattern Blotches(eng::Color _low, eng::Color _high, float _scale, float _level, unsigned _seed);
// Small specks of `_speck` over `_base` (stars, sugar).
Pattern Specks(eng::Color _base, eng::Color _speck, int _count, float _radius, unsigned _seed);
// `_top` where `_where` holds, `_bottom` elsewhere.
Pattern Layer(Pattern _bottom, Pattern _top, std::function<bool(const glm::vec3&)> _where);

// Writes `_pattern` into every vertex colour of `_mesh`, seen from `_centre`.
void Paint(eng::Mesh& _mesh, const Pattern& _pattern, const glm::vec3& _centre = glm::vec3(0.0f));

}  // namespace content::skins
