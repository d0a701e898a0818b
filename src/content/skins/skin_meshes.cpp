/*
 * Generates ball-sized meshes from a radius and colour patterns. The faceted sphere and the gem
 * start as shared points with triangle indices and pass through Facet, which splits them into
 * flat, single-coloured triangles facing outwards. The die and the ringed planet are put together
 * from coloured parts in a MeshBuilder and come out as one mesh. The smooth sphere is returned
 * without any painting.
 */
#include "content/skins/skin_meshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/props.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"

namespace content::skins {
namespace {
constexpr float PI = glm::pi<float>();

// Every triangle gets its own three vertices with the face's normal and one colour, taken from
// `_pattern` at the face's centre: the facets read as cut, not smoothed.
std::shared_ptr<eng::Mesh> Facet(const std::vector<glm::vec3>& _positions, const std::vector<uint32_t>& _indices,
                                 const Pattern& _pattern, std::string _name) {
  auto m = std::make_shared<eng::Mesh>(std::move(_name));
  // Indices are taken in threes, and a leftover one or two at the end are ignored.
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    glm::vec3 a = _positions[_indices[i]], b = _positions[_indices[i + 1]], c = _positions[_indices[i + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 centre = (a + b + c) / 3.0f;
    // The cross product's length is twice the triangle's area. A collapsed triangle has no
    // direction to normalise, so it is dropped before it can put NaN in the normals.
    if (glm::length(n) < 1e-9f) continue;
    // Outwards from the mesh's centre, whatever order the generator used.
    if (glm::dot(n, centre) < 0.0f) {
      // Swapping two corners reverses the winding, and the normal is negated with it so that both
      // still agree. The outward test needs the origin inside the shape, with each face looking
      // away from it.
      std::swap(b, c);
      n = -n;
    }
    n = glm::normalize(n);
    // The pattern receives a unit direction from the origin, not a position, so the same pattern
    // works at any radius.
    const eng::Color colour = _pattern(glm::normalize(centre));
    // Taken before the three pushes, so it is the index of this triangle's first vertex.
    const uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (const glm::vec3& p : {a, b, c}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.emplace_back(0.0f);
      m->colors.push_back(colour);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
  }
  m->MarkChanged();
  return m;
}
}  // namespace

std::shared_ptr<eng::Mesh> FineSphere(float _radius) { return eng::Meshes::Sphere(_radius, 96, 48); }

std::shared_ptr<eng::Mesh> FacetedSphere(float _radius, int _segments, int _rings, const Pattern& _pattern) {
  auto smooth = eng::Meshes::Sphere(_radius, _segments, _rings);
  return Facet(smooth->positions, smooth->indices, _pattern, "FacetedSphere");
}

std::shared_ptr<eng::Mesh> Gem(float _radius, int _sides, const Pattern& _pattern) {
  std::vector<glm::vec3> p;
  std::vector<uint32_t> idx;
  // With radius 1 the flat top lies at y 0.55 and is 0.55 wide from its middle, the widest ring
  // lies at y 0.12, and the bottom point at y -0.95.
  const float tableY = 0.55f * _radius, tableR = 0.55f * _radius;
  const float girdleY = 0.12f * _radius, girdleR = _radius;
  const float culetY = -0.95f * _radius;
  p.emplace_back(0.0f, tableY, 0.0f);  // 0: table centre
  for (int i = 0; i < _sides; ++i) {
    const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(_sides);
    p.emplace_back(tableR * std::cos(a), tableY, tableR * std::sin(a));  // 1..n: table ring
  }
  for (int i = 0; i < _sides; ++i) {
    // The half step puts each girdle point midway between two table corners: with 8 sides the
    // corners are at 0 and 45 degrees and the girdle point at 22.5. The crown's up and down
    // triangles depend on this offset.
    const float a = 2.0f * PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(_sides);
    p.emplace_back(girdleR * std::cos(a), girdleY, girdleR * std::sin(a));  // n+1..2n: girdle
  }
  p.emplace_back(0.0f, culetY, 0.0f);  // 2n+1: culet
  const uint32_t n = static_cast<uint32_t>(_sides);
  for (uint32_t i = 0; i < n; ++i) {
    // The modulo closes the rings: with n = 8 and i = 7, t0 is 8 and t1 wraps to 1.
    const uint32_t t0 = 1 + i, t1 = 1 + (i + 1) % n;
    // Adding n before subtracting 1 keeps the unsigned value from wrapping below zero at i = 0,
    // where gPrev becomes the last girdle point, 2n.
    const uint32_t g0 = 1 + n + i, gPrev = 1 + n + (i + n - 1) % n;
    // The corner order need not be consistent in these four triangles, because Facet turns each
    // one outwards.
    idx.insert(idx.end(), {0, t1, t0});                 // table
    idx.insert(idx.end(), {t0, t1, g0});                // crown, pointing down
    idx.insert(idx.end(), {t0, g0, gPrev});             // crown, pointing up
    idx.insert(idx.end(), {g0, gPrev, 2 * n + 1});      // pavilion
  }
  return Facet(p, idx, _pattern, "Gem");
}

std::shared_ptr<eng::Mesh> Die(float _radius, eng::Color _body, eng::Color _pips) {
  // Radius 1 gives a side of 1.6, so the faces lie 0.8 from the centre, inside the ball, while the
  // corners reach out past it.
  const float side = 1.6f * _radius;
  const float half = side * 0.5f;
  eng::Meshes::MeshBuilder b;
  b.Append(*eng::Meshes::RoundedBox(glm::vec3(side), 0.22f * side, 5), glm::mat4(1.0f), _body);
  auto pip = eng::Meshes::Sphere(0.1f * side, 14, 8);
  const float o = 0.26f * side;
  // Pips per face in the face's own (u, v) plane; opposite faces add up to seven.
  const std::vector<std::vector<glm::vec2>> layouts = {
      {{0, 0}},
      {{-o, -o}, {o, o}},
      {{-o, -o}, {0, 0}, {o, o}},
      {{-o, -o}, {o, -o}, {-o, o}, {o, o}},
      {{-o, -o}, {o, -o}, {0, 0}, {-o, o}, {o, o}},
      {{-o, -o}, {o, -o}, {-o, 0}, {o, 0}, {-o, o}, {o, o}},
  };
  struct Face {
    glm::vec3 normal, u, v;
    // Counts from 1, so the layout is looked up at pips - 1.
    int pips;
  };
  const Face faces[] = {
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 6},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 2},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 5},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 3},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 4},
  };
  for (const Face& f : faces)
    for (const glm::vec2& at : layouts[static_cast<size_t>(f.pips - 1)]) {
      // The centre is sunk 0.035 of a side below the face. The flattened pip is 0.1 * 0.45 = 0.045
      // of a side high, so its dome stands 0.01 of a side proud of the face.
      const glm::vec3 centre = f.normal * (half - 0.035f * side) + f.u * at.x + f.v * at.y;
      // Flattened along the face's normal so each pip is a shallow dome.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
      // The columns send the pip's local x and y into the face's plane and its local z along the
      // normal, which is why the scale below shrinks z.
      glm::mat4 basis(glm::vec4(f.u, 0), glm::vec4(f.v, 0), glm::vec4(f.normal, 0), glm::vec4(0, 0, 0, 1));
      m = m * basis * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 0.45f));
      b.Append(*pip, m, _pips);
    }
  return b.Build("Die");
}

std::shared_ptr<eng::Mesh> RingedPlanet(float _radius, const Pattern& _planet, const Pattern& _ring) {
  eng::Meshes::MeshBuilder b;
  auto planet = eng::Meshes::Sphere(0.88f * _radius, 72, 36);
  Paint(*planet, _planet);
  b.Append(*planet);
  // The ring: flat concentric strips, each in one colour of `_ring` (read across the ring: the
  // direction's y runs from -1 at the inner edge to +1 at the outer), both faces back to back.
  auto ring = std::make_shared<eng::Mesh>("Ring");
  const int segments = 72, strips = 5;
  // The planet's radius is 0.88, so the ring starting at 1.12 leaves a gap of 0.24 of the ball's
  // radius around it.
  const float inner = 1.12f * _radius, outer = 1.55f * _radius;
  for (float ny : {1.0f, -1.0f})
    for (int k = 0; k < strips; ++k) {
      const float r0 = inner + (outer - inner) * static_cast<float>(k) / strips;
      const float r1 = inner + (outer - inner) * static_cast<float>(k + 1) / strips;
      // The strips' middles give t = -0.8, -0.4, 0, 0.4 and 0.8. After normalising with z = 1, the
      // pattern sees y from about -0.62 to 0.62.
      const float t = -1.0f + 2.0f * (static_cast<float>(k) + 0.5f) / strips;
      const eng::Color colour = _ring(glm::normalize(glm::vec3(0.0f, t, 1.0f)));
      const uint32_t base = static_cast<uint32_t>(ring->positions.size());
      // Runs one step past the last segment: the first column is repeated at the full turn, so the
      // last quad needs no wrap-around index.
      for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        for (float r : {r0, r1}) {
          ring->positions.push_back(dir * r);
          ring->normals.emplace_back(0.0f, ny, 0.0f);
          ring->uvs.emplace_back(0.0f);
          ring->colors.push_back(colour);
        }
      }
      for (int i = 0; i < segments; ++i) {
        // Each column holds an inner then an outer vertex, so q and q + 1 are this column's pair
        // and q + 2 and q + 3 the next one's.
        const uint32_t q = base + 2 * static_cast<uint32_t>(i);
        for (glm::uvec3 tri : {glm::uvec3(q, q + 1, q + 2), glm::uvec3(q + 2, q + 1, q + 3)}) {
          const glm::vec3 face = glm::cross(ring->positions[tri.y] - ring->positions[tri.x],
                                            ring->positions[tri.z] - ring->positions[tri.x]);
          // Both sides use the same positions but must wind oppositely. The triangle's own normal
          // is compared with the wanted one and two corners are swapped when they disagree.
          if (face.y * ny < 0.0f) std::swap(tri.y, tri.z);
          ring->indices.insert(ring->indices.end(), {tri.x, tri.y, tri.z});
        }
      }
    }
  b.Append(*ring, Place({0, 0, 0}, {22.0f, 0.0f, 12.0f}));
  return b.Build("RingedPlanet");
}

}  // namespace content::skins
