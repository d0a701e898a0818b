#pragma once
// Triangle mesh data on the CPU (positions, normals, uvs, optional vertex colours, indices).
// Meshes are shared between renderers through std::shared_ptr; the renderer uploads a mesh to
// the GPU on first use and again after `MarkChanged`, so a mesh works the same headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace eng {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string _name) : name(std::move(_name)) {}
  ~Mesh();
  Mesh(const Mesh& _other);
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  // Edit freely, then call MarkChanged. normals, uvs and colors are either empty or one per
  // position; indices are triangles, three per face, ordered so that cross(b - a, c - a) points
  // out of the surface.
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;

  void MarkChanged() { ++version; }
  uint64_t Version() const { return version; }
  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds GetBounds() const;
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // True when the arrays agree in length and every index is in range.
  bool IsValid() const;

  // Renderer-owned GPU copy; opaque to everyone else.
  struct Gpu;
  Gpu* GpuData() const { return gpu.get(); }
  void SetGpuData(std::unique_ptr<Gpu, void (*)(Gpu*)> _gpu) const { gpu = std::move(_gpu); }

 private:
  uint64_t version = 1;
  mutable std::unique_ptr<Gpu, void (*)(Gpu*)> gpu{nullptr, nullptr};
};

}  // namespace eng
