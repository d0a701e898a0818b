/*
 * Copies, measures and checks triangle meshes held as parallel arrays. RecalculateNormals marks
 * the mesh as changed itself; direct edits to the arrays need a MarkChanged call.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace eng {

Mesh::~Mesh() = default;

// The GPU copy is left out and the version starts again at 1, so the two meshes never share GPU
// data.
Mesh::Mesh(const Mesh& _o)
    : name(_o.name), positions(_o.positions), normals(_o.normals), uvs(_o.uvs), colors(_o.colors),
      indices(_o.indices) {}

Bounds Mesh::GetBounds() const {
  Bounds b;
  if (positions.empty()) return b;
  // Starts from a real point, so the origin is not included by accident; an empty mesh gives zero
  // bounds.
  b.min = b.max = positions[0];
  for (const glm::vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces pull
    // harder on the shared normals.
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    float len = glm::length(n);
    // Vertices without a usable face get straight up instead of a division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  MarkChanged();
}

bool Mesh::IsValid() const {
  size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!uvs.empty() && uvs.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace eng
