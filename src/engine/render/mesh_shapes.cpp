/*
 * Generates simple shapes centred on the origin and merges meshes into larger ones. Each generator
 * adds vertices with normals and uvs, then indices in either winding; Finish comes last and turns
 * the triangles to match the normals. Round shapes pass a top-to-bottom profile to Lathe, and Cap
 * closes flat ends. MeshBuilder bakes transforms into its copies but does not call Finish, so
 * appended meshes must already be wound correctly.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng::Meshes {
namespace {
constexpr float PI = glm::pi<float>();

// Generators lay out grids without caring about winding; this makes every triangle face the way
// its vertex normals point, which is what the renderer's culling expects.
void OrientToNormals(Mesh& _m) {
  for (size_t i = 0; i + 2 < _m.indices.size(); i += 3) {
    uint32_t a = _m.indices[i], b = _m.indices[i + 1], c = _m.indices[i + 2];
    glm::vec3 face = glm::cross(_m.positions[b] - _m.positions[a], _m.positions[c] - _m.positions[a]);
    // The summed normals stand for the intended outward side. Triangles with no area give 0 and
    // stay as they are. One normal per position is required.
    if (glm::dot(face, _m.normals[a] + _m.normals[b] + _m.normals[c]) < 0.0f)
      std::swap(_m.indices[i + 1], _m.indices[i + 2]);
  }
}

// Quads between rows of a (rows + 1) x (cols + 1) vertex grid starting at `_base`.
void GridIndices(Mesh& _m, uint32_t _base, int _rows, int _cols) {
  uint32_t stride = static_cast<uint32_t>(_cols + 1);
  for (int r = 0; r < _rows; ++r)
    for (int c = 0; c < _cols; ++c) {
      // i0 and i1 are neighbours in one row, i2 and i3 lie below them in the next. For a single
      // quad at base 0 the stride is 2, giving triangles (0, 2, 1) and (1, 2, 3).
      uint32_t i0 = _base + r * stride + c, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      _m.indices.insert(_m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
}

void AddVertex(Mesh& _m, glm::vec3 _p, glm::vec3 _n, glm::vec2 _uv) {
  _m.positions.push_back(_p);
  _m.normals.push_back(_n);
  _m.uvs.push_back(_uv);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> _m) {
  OrientToNormals(*_m);
  _m->MarkChanged();
  return _m;
}

// A surface of revolution around Y from a profile of (radius, y, normal radial part, normal y).
std::shared_ptr<Mesh> Lathe(std::string _name, const std::vector<glm::vec4>& _profile, int _segments) {
  auto m = std::make_shared<Mesh>(std::move(_name));
  _segments = std::max(3, _segments);
  int rows = static_cast<int>(_profile.size());
  // Sized up front: grown by push_back the arrays would keep up to twice what they hold, and
  // a shop of fine spheres is several megabytes of them.
  const size_t vertices = static_cast<size_t>(rows) * static_cast<size_t>(_segments + 1);
  m->positions.reserve(vertices);
  m->normals.reserve(vertices);
  m->uvs.reserve(vertices);
  // The clamp matters for an empty profile: -1 cast to size_t would ask for a huge reservation.
  m->indices.reserve(static_cast<size_t>(std::max(0, rows - 1)) * static_cast<size_t>(_segments) * 6);
  for (int r = 0; r < rows; ++r) {
    const glm::vec4& p = _profile[r];
    // Runs to `_segments` inclusive: the last column repeats the first position with u = 1 instead
    // of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= _segments; ++s) {
      float phi = 2.0f * PI * s / _segments;
      glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
      glm::vec3 n = glm::normalize(dir * p.z + glm::vec3(0, p.w, 0));
      AddVertex(*m, dir * p.x + glm::vec3(0, p.y, 0), n,
                {static_cast<float>(s) / _segments, static_cast<float>(r) / std::max(1, rows - 1)});
    }
  }
  GridIndices(*m, 0, rows - 1, _segments);
  return m;
}

// A flat disc closing a lathe at height `_y`, facing up or down.
void Cap(Mesh& _m, float _radius, float _y, bool _up, int _segments) {
  // The cap gets vertices of its own instead of reusing the wall's rim, because its normals point
  // along Y and the edge must stay sharp.
  uint32_t centre = static_cast<uint32_t>(_m.positions.size());
  glm::vec3 n(0, _up ? 1.0f : -1.0f, 0);
  AddVertex(_m, {0, _y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= _segments; ++s) {
    float phi = 2.0f * PI * s / _segments;
    AddVertex(_m, {std::cos(phi) * _radius, _y, std::sin(phi) * _radius}, n,
              {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  // A fan around the centre. Its `_segments` + 1 rim vertices follow the centre directly, so the
  // last triangle ends at centre + `_segments` + 1. The winding is the same for both caps and is
  // corrected by Finish.
  for (int s = 0; s < _segments; ++s) _m.indices.insert(_m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}
}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& _size) {
  auto m = std::make_shared<Mesh>("Box");
  glm::vec3 h = _size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      // Each face has four vertices of its own, 24 in all, so that normals stay flat and edges
      // hard.
      glm::vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      uint32_t base = static_cast<uint32_t>(m->positions.size());
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          // `n * h` is the face centre; u and v step to the corners. For size (2, 4, 6), the +X
          // face with i = 0 and j = 1 gives (1, -2, 3).
          glm::vec3 p = n * h + (u * (i ? 1.0f : -1.0f) + v * (j ? 1.0f : -1.0f)) * h;
          AddVertex(*m, p, n, {static_cast<float>(i), static_cast<float>(j)});
        }
      GridIndices(*m, base, 1, 1);
    }
  return Finish(m);
}

std::shared_ptr<Mesh> RoundedBox(const glm::vec3& _size, float _radius, int _segments) {
  auto m = std::make_shared<Mesh>("RoundedBox");
  glm::vec3 h = _size * 0.5f;
  // A radius beyond the smallest half extent would turn the inner box inside out.
  float r = std::clamp(_radius, 0.0f, std::min({h.x, h.y, h.z}));
  _segments = std::max(1, _segments);
  glm::vec3 inner = h - glm::vec3(r);
  // Grid coordinates along one side: dense in the two rounded bands, one span across the flat.
  auto coords = [&](float _half) {
    std::vector<float> c;
    // With half = 1, r = 0.25 and two segments this yields -1, -0.875, -0.75, 0.75, 0.875, 1.
    for (int i = 0; i <= _segments; ++i) c.push_back(-_half + r * i / _segments);
    for (int i = 0; i <= _segments; ++i) c.push_back(_half - r + r * i / _segments);
    return c;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> cu = coords(h[ua]), cv = coords(h[va]);
      uint32_t base = static_cast<uint32_t>(m->positions.size());
      for (size_t j = 0; j < cv.size(); ++j)
        for (size_t i = 0; i < cu.size(); ++i) {
          glm::vec3 p(0.0f);
          p[axis] = sign * h[axis];
          p[ua] = cu[i];
          p[va] = cv[j];
          // The nearest point of the inner box is the centre of the rounding; the vertex is then
          // placed r away from it. With h = 1 and r = 0.25, corner (1, 1, 1) has core 0.75 and
          // lands at about 0.894 on each axis. Faces that share an edge compute the same positions
          // and normals there, so the shading runs on smoothly.
          glm::vec3 core = glm::clamp(p, -inner, inner);
          glm::vec3 d = p - core;
          glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f);
          // Without rounding the point equals its core and has no offset to take a normal from, so
          // the face axis supplies it.
          if (r <= 0.0f) n[axis] = static_cast<float>(sign);
          glm::vec3 pos = r > 0.0f ? core + n * r : p;
          AddVertex(*m, pos, n,
                    {(cu[i] + h[ua]) / std::max(1e-6f, _size[ua]), (cv[j] + h[va]) / std::max(1e-6f, _size[va])});
        }
      GridIndices(*m, base, static_cast<int>(cv.size()) - 1, static_cast<int>(cu.size()) - 1);
    }
  return Finish(m);
}

std::shared_ptr<Mesh> Plane(float _width, float _depth, int _subdivisions) {
  auto m = std::make_shared<Mesh>("Plane");
  int n = std::max(1, _subdivisions);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      // A width of 10 with n = 4 puts vertices at x = -5, -2.5, 0, 2.5 and 5.
      float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      AddVertex(*m, {(u - 0.5f) * _width, 0.0f, (v - 0.5f) * _depth}, {0, 1, 0}, {u, v});
    }
  GridIndices(*m, 0, n, n);
  return Finish(m);
}

std::shared_ptr<Mesh> Sphere(float _radius, int _segments, int _rings) {
  std::vector<glm::vec4> profile;
  // Two rings are the least that give a body: top pole, equator and bottom pole.
  _rings = std::max(2, _rings);
  for (int i = 0; i <= _rings; ++i) {
    // Theta runs from the +Y pole down to the -Y pole. On a sphere the normal is the position
    // divided by the radius, so sine and cosine serve for both.
    float theta = PI * i / _rings;
    float s = std::sin(theta), c = std::cos(theta);
    profile.push_back({s * _radius, c * _radius, s, c});
  }
  auto m = Lathe("Sphere", profile, _segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Capsule(float _radius, float _height, int _segments, int _rings) {
  std::vector<glm::vec4> profile;
  int half = std::max(1, _rings / 2);
  // `_height` includes the rounded ends: radius 0.5 and height 2 leave 0.5 of straight wall on
  // each side of the middle. A height below twice the radius gives a plain sphere.
  float straight = std::max(0.0f, _height * 0.5f - _radius);
  for (int i = 0; i <= half; ++i) {
    float theta = 0.5f * PI * i / half;
    profile.push_back({std::sin(theta) * _radius, straight + std::cos(theta) * _radius, std::sin(theta), std::cos(theta)});
  }
  // The equator is emitted a second time, now at -straight. Both equator rows have horizontal
  // normals, and the grid between them forms the straight wall.
  for (int i = 0; i <= half; ++i) {
    float theta = 0.5f * PI + 0.5f * PI * i / half;
    profile.push_back({std::sin(theta) * _radius, -straight + std::cos(theta) * _radius, std::sin(theta), std::cos(theta)});
  }
  return Finish(Lathe("Capsule", profile, _segments));
}

std::shared_ptr<Mesh> Cylinder(float _radius, float _height, int _segments) {
  float h = _height * 0.5f;
  auto m = Lathe("Cylinder", {{_radius, h, 1, 0}, {_radius, -h, 1, 0}}, _segments);
  // Lathe raises its own copy of the segment count, so the caps need the same minimum of 3 for
  // their rims to meet the wall.
  Cap(*m, _radius, h, true, std::max(3, _segments));
  Cap(*m, _radius, -h, false, std::max(3, _segments));
  return Finish(m);
}

std::shared_ptr<Mesh> Cone(float _radius, float _height, int _segments) {
  float h = _height * 0.5f;
  // Perpendicular to the slope, which runs along (radius, -height). Radius 3 and height 4 give
  // (0.8, 0.6). The tip is a full row of vertices in one place, so each can carry the normal of
  // its own direction.
  glm::vec2 slant = glm::normalize(glm::vec2(_height, _radius));  // normal: radial, up
  auto m = Lathe("Cone", {{0.0f, h, slant.x, slant.y}, {_radius, -h, slant.x, slant.y}}, _segments);
  Cap(*m, _radius, -h, false, std::max(3, _segments));
  return Finish(m);
}

std::shared_ptr<Mesh> Prism(const glm::vec3& _size) {
  auto m = std::make_shared<Mesh>("Prism");
  glm::vec3 h = _size * 0.5f;
  // The footprint lies in XZ with its point towards +Z and is extruded along Y. Width and depth
  // must not be 0, since the cap uvs divide by them.
  glm::vec2 tri[3] = {{-h.x, -h.z}, {h.x, -h.z}, {0.0f, h.z}};
  for (int e = 0; e < 3; ++e) {
    glm::vec2 a = tri[e], b = tri[(e + 1) % 3];
    glm::vec2 d = glm::normalize(b - a);
    glm::vec3 n(d.y, 0.0f, -d.x);
    glm::vec2 centre = (tri[0] + tri[1] + tri[2]) / 3.0f;
    // The perpendicular may point either way, so it is tested against the direction away from the
    // centroid. Finish relies on this, as it takes the normals to be right.
    if (glm::dot(glm::vec2(n.x, n.z), a - centre) < 0.0f) n = -n;
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        glm::vec2 p = i ? b : a;
        AddVertex(*m, {p.x, j ? h.y : -h.y, p.y}, n, {static_cast<float>(i), static_cast<float>(j)});
      }
    GridIndices(*m, base, 1, 1);
  }
  for (int top = 0; top < 2; ++top) {
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
    for (auto& p : tri) AddVertex(*m, {p.x, top ? h.y : -h.y, p.y}, n, {p.x / _size.x + 0.5f, p.y / _size.z + 0.5f});
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
  }
  return Finish(m);
}

MeshBuilder& MeshBuilder::Append(const Mesh& _m, const glm::mat4& _t) {
  uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns (1,
  // 1, 0) into (0.5, 1, 0) before normalising. The 3x3 part of `_t` must be invertible.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(_t)));
  for (size_t i = 0; i < _m.positions.size(); ++i) {
    mesh.positions.push_back(glm::vec3(_t * glm::vec4(_m.positions[i], 1.0f)));
    // Attributes the source lacks are filled with defaults, so every array keeps one entry per
    // position.
    mesh.normals.push_back(i < _m.normals.size() ? glm::normalize(nm * _m.normals[i]) : glm::vec3(0, 1, 0));
    mesh.uvs.push_back(i < _m.uvs.size() ? _m.uvs[i] : glm::vec2(0.0f));
    mesh.colors.push_back(i < _m.colors.size() ? _m.colors[i] : Color::White());
  }
  if (!_m.colors.empty()) anyColors = true;
  size_t firstIndex = mesh.indices.size();
  // Indices are shifted past the vertices already present: after a 24-vertex box, the next mesh's
  // index 0 becomes 24.
  for (uint32_t idx : _m.indices) mesh.indices.push_back(base + idx);
  // A mirroring transform turns faces inside out; swap them back.
  if (glm::determinant(glm::mat3(_t)) < 0.0f)
    for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3)
      std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& _m, const glm::mat4& _t, const Color& _tint) {
  size_t first = mesh.positions.size();
  Append(_m, _t);
  // The tint replaces the mesh's own vertex colours rather than multiplying them. Starting at
  // `first` leaves earlier pieces alone.
  for (size_t i = first; i < mesh.colors.size(); ++i) mesh.colors[i] = _tint;
  anyColors = true;
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string _name) const {
  // Copies the mesh, so the builder can go on appending without changing what it has already
  // returned.
  auto m = std::make_shared<Mesh>(mesh);
  m->name = std::move(_name);
  // White filler colours are dropped when no piece brought a colour or tint, leaving the array
  // empty.
  if (!anyColors) m->colors.clear();
  m->MarkChanged();
  return m;
}

}  // namespace eng::Meshes
