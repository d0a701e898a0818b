/*
 * Gives a renderer its private material on demand: GetMaterial copies once and then returns that
 * copy, until SetSharedMaterial replaces it and clears the ownership flag.
 */
#include "engine/render/renderer.h"

namespace eng {

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (!ownsMaterial) {
    material = material ? std::make_shared<Material>(*material) : Material::Create("Default");
    material->name += " (Instance)";
    ownsMaterial = true;
  }
  return material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> _material) {
  material = std::move(_material);
  ownsMaterial = false;
}

}  // namespace eng
