#pragma once
// Generated meshes: the blocks, balls, walls and little characters of the game are built from
// these instead of model files. Every shape is centred on the origin (Y up) unless noted, with
// normals and uvs; the caller owns the returned mesh and usually shares it between renderers.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace eng::Meshes {

std::shared_ptr<Mesh> Box(const glm::vec3& _size = glm::vec3(1.0f));
// A box with edges and corners rounded by `_radius` (clamped to half the smallest side).
std::shared_ptr<Mesh> RoundedBox(const glm::vec3& _size, float _radius, int _segments = 4);
// On the XZ plane, facing +Y.
std::shared_ptr<Mesh> Plane(float _width, float _depth, int _subdivisions = 1);
std::shared_ptr<Mesh> Sphere(float _radius = 0.5f, int _segments = 32, int _rings = 16);
// Along Y; `_height` is the total height including both caps (at least 2 x radius).
std::shared_ptr<Mesh> Capsule(float _radius = 0.5f, float _height = 2.0f, int _segments = 24, int _rings = 12);
std::shared_ptr<Mesh> Cylinder(float _radius = 0.5f, float _height = 1.0f, int _segments = 32);
// Base at y = -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float _radius = 0.5f, float _height = 1.0f, int _segments = 32);
// Triangular prism standing on Y: its footprint is the triangle (-x/2, -z/2), (x/2, -z/2), (0, z/2).
std::shared_ptr<Mesh> Prism(const glm::vec3& _size = glm::vec3(1.0f));

// Combines meshes into one (a character from a capsule body, a sphere head and two eyes).
class MeshBuilder {
 public:
  // Appends `_mesh` moved by `_transform`; with `_tint`, its vertices take that colour.
  MeshBuilder& Append(const Mesh& _mesh, const glm::mat4& _transform = glm::mat4(1.0f));
  MeshBuilder& Append(const Mesh& _mesh, const glm::mat4& _transform, const Color& _tint);
  std::shared_ptr<Mesh> Build(std::string _name = "Combined") const;

 private:
  Mesh mesh;
  bool anyColors = false;
};

}  // namespace eng::Meshes
