/*
 * Builds scene objects that draw a mesh, and holds the placement and layer helpers that go with
 * them. Prop creates the object, sets its local position and passes the mesh and material on to
 * AddMesh, which attaches the filter and the renderer.
 */
#include "content/props.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace content {

eng::MeshRenderer* AddMesh(eng::GameObject* _object, std::shared_ptr<eng::Mesh> _mesh,
                           std::shared_ptr<eng::Material> _material) {
  _object->AddComponent<eng::MeshFilter>()->mesh = std::move(_mesh);
  auto* r = _object->AddComponent<eng::MeshRenderer>();
  r->SetSharedMaterial(std::move(_material));
  return r;
}

eng::GameObject* Prop(const std::string& _name, eng::Transform* _parent, const glm::vec3& _position,
                      std::shared_ptr<eng::Mesh> _mesh, std::shared_ptr<eng::Material> _material) {
  eng::GameObject* go = eng::GameObject::Create(_name, _parent);
  go->transform.SetLocalPosition(_position);
  AddMesh(go, std::move(_mesh), std::move(_material));
  return go;
}

std::shared_ptr<eng::Material> LitMaterial(const std::string& _name, const eng::Color& _color,
                                           const eng::Color& _accent) {
  auto m = eng::Material::Create(_name, _color);
  m->SetColor("_Color3", _accent);
  return m;
}

// The product is T * R * S, so a point is scaled first, turned next and moved last: (1, 0, 0) with
// scale 2, no rotation and position (0, 3, 0) lands on (2, 3, 0).
glm::mat4 Place(const glm::vec3& _position, const glm::vec3& _eulerDegrees, const glm::vec3& _scale) {
  return glm::translate(glm::mat4(1.0f), _position) * glm::mat4_cast(eng::EulerToQuat(_eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), _scale);
}

int WallLayer() { return eng::Layers::Add("Wall"); }

// Overwrites the layer each descendant had, one recursion per level; a child parented afterwards
// keeps its own layer until this runs again.
void SetLayerRecursively(eng::GameObject* _root, int _layer) {
  _root->layer = _layer;
  for (eng::Transform* c : _root->transform.Children()) SetLayerRecursively(c->gameObject, _layer);
}

}  // namespace content
