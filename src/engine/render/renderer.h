#pragma once
// Base of everything the render system draws (meshes, lines, trails, particles): the material
// and the shadow switches. The component's enabled flag shows or hides it.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {

class Renderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;
  // Transparent renderers draw in ascending order (a higher one over a lower one), then back to front.
  int sortingOrder = 0;

  // This renderer's own copy of its material, made on first call (from the shared material, or a
  // white default); later changes affect this renderer only. The renderer co-owns it.
  std::shared_ptr<Material> GetMaterial();
  // The material as set, possibly used by other renderers too (null when none is set).
  std::shared_ptr<Material> GetSharedMaterial() const { return material; }
  // Uses `_material` as it is, shared with whoever else holds it.
  void SetSharedMaterial(std::shared_ptr<Material> _material);
  void SetMaterial(std::shared_ptr<Material> _material) { SetSharedMaterial(std::move(_material)); }
  bool HasOwnMaterial() const { return ownsMaterial; }

 private:
  std::shared_ptr<Material> material;
  bool ownsMaterial = false;
};

}  // namespace eng
