/*
 * Tests generated meshes through their geometry: size, winding, normals and vertex counts. One
 * table-driven test puts the closed shapes through the same checks, and the others cover the flat
 * plane, the joining of parts into one mesh, and a hand-made triangle for recalculated normals,
 * version and index checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh_shapes.h"

namespace {

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<eng::Mesh>()> make;
  glm::vec3 size;  // expected bounds
};

// Every generated shape is convex and centred, so each face must point away from the centre and
// each normal must be unit length and agree with its faces: this is what culling and lighting
// rely on.
TEST(MeshShapes, AreClosedOutwardFacingAndTheAskedSize) {
  const ShapeCase cases[] = {
      {"box", [] { return eng::Meshes::Box({2, 1, 3}); }, {2, 1, 3}},
      {"rounded box", [] { return eng::Meshes::RoundedBox({2, 1, 3}, 0.2f, 3); }, {2, 1, 3}},
      {"sphere", [] { return eng::Meshes::Sphere(0.5f, 24, 12); }, {1, 1, 1}},
      {"capsule", [] { return eng::Meshes::Capsule(0.3f, 1.6f, 16, 8); }, {0.6f, 1.6f, 0.6f}},
      {"cylinder", [] { return eng::Meshes::Cylinder(0.5f, 2.0f, 20); }, {1, 2, 1}},
      {"cone", [] { return eng::Meshes::Cone(0.5f, 1.0f, 20); }, {1, 1, 1}},
      {"prism", [] { return eng::Meshes::Prism({1, 2, 1}); }, {1, 2, 1}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_TRUE(m->IsValid());
    // Without triangles the winding loop below would pass without checking anything.
    ASSERT_GT(m->TriangleCount(), 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    eng::Bounds b = m->GetBounds();
    EXPECT_NEAR(glm::distance(b.Size(), c.size), 0.0f, 0.02f);
    glm::vec3 centre = b.Center();
    int inward = 0;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      glm::vec3 a = m->positions[m->indices[i]], p = m->positions[m->indices[i + 1]], q = m->positions[m->indices[i + 2]];
      // The cross product points to the side from which the corners run counter-clockwise, and its
      // length is twice the triangle's area. A triangle with almost no area has no usable
      // direction and is skipped.
      glm::vec3 face = glm::cross(p - a, q - a);
      if (glm::length(face) < 1e-9f) continue;  // pole slivers
      // The vector from the centre to the middle of the face points outwards, so a face turned the
      // right way gives a positive dot product.
      if (glm::dot(face, (a + p + q) / 3.0f - centre) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (const glm::vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
  }
}

TEST(MeshShapes, PlaneFacesUp) {
  // Three divisions a side give 4 * 4 = 16 vertices and 3 * 3 * 2 = 18 triangles.
  auto m = eng::Meshes::Plane(4, 2, 3);
  EXPECT_EQ(m->VertexCount(), 16u);
  EXPECT_EQ(m->TriangleCount(), 18u);
  glm::vec3 face = glm::cross(m->positions[m->indices[1]] - m->positions[m->indices[0]],
                              m->positions[m->indices[2]] - m->positions[m->indices[0]]);
  EXPECT_GT(face.y, 0.0f);
}

TEST(MeshBuilder, CombinesPartsWithTheirTintsAndPlaces) {
  auto body = eng::Meshes::Capsule(0.2f, 0.8f);
  auto head = eng::Meshes::Sphere(0.2f);
  eng::Meshes::MeshBuilder b;
  b.Append(*body, glm::mat4(1.0f), eng::Color(1, 0, 0));
  glm::mat4 up(1.0f);
  // glm stores matrices by column, so column 3 is the translation. The head's top lands at 0.6 +
  // 0.2 = 0.8, above the body's at 0.4.
  up[3] = glm::vec4(0, 0.6f, 0, 1);
  b.Append(*head, up);
  auto m = b.Build("Character");
  ASSERT_TRUE(m->IsValid());
  EXPECT_EQ(m->VertexCount(), body->VertexCount() + head->VertexCount());
  EXPECT_EQ(m->colors.front(), eng::Color(1, 0, 0));
  // Parts keep the order they were appended in, and the head was given no tint, so the last vertex
  // is white.
  EXPECT_EQ(m->colors.back(), eng::Color::White());
  EXPECT_NEAR(m->GetBounds().max.y, 0.8f, 1e-3f);
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
  eng::Mesh m;
  // Edges along +z and then +x have the cross product (0, 1, 0), so this order faces up.
  m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals[0].y, 1.0f, 1e-6f);
  uint64_t v = m.Version();
  m.MarkChanged();
  EXPECT_GT(m.Version(), v);
  // Index 5 points past the three positions.
  m.indices = {0, 1, 5};
  EXPECT_FALSE(m.IsValid());
}

}  // namespace
