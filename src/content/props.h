#pragma once
// Small building helpers shared by the content recipes: a mesh on an object, a positioned prop,
// placement matrices for combining meshes, and the layer that the ball reflects off.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace eng {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace content {

// Adds a filter and a renderer drawing `_mesh` with the shared `_material`.
eng::MeshRenderer* AddMesh(eng::GameObject* _object, std::shared_ptr<eng::Mesh> _mesh,
                           std::shared_ptr<eng::Material> _material);
// A child of `_parent` at local `_position` drawing `_mesh`.
eng::GameObject* Prop(const std::string& _name, eng::Transform* _parent, const glm::vec3& _position,
                      std::shared_ptr<eng::Mesh> _mesh, std::shared_ptr<eng::Material> _material);
// A lit material with the main colour, and the accent "_Color3" (white unless given).
std::shared_ptr<eng::Material> LitMaterial(const std::string& _name, const eng::Color& _color,
                                           const eng::Color& _accent = eng::Color::White());

// Translation, then Euler rotation (degrees, engine order), then scale: for MeshBuilder::Append.
glm::mat4 Place(const glm::vec3& _position, const glm::vec3& _eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& _scale = glm::vec3(1.0f));

// The "Wall" layer (named on first use): walls and blocks, which the ball and the aim line
// reflect off.
int WallLayer();
// Puts `_root` and everything below it on `_layer`.
void SetLayerRecursively(eng::GameObject* _root, int _layer);

}  // namespace content
