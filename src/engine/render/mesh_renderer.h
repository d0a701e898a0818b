#pragma once
// Draws the mesh of the MeshFilter on the same object with its material, lit by the scene's light.
#include "engine/render/renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  // The filter on the same object, or nullptr.
  MeshFilter* Filter() const;
};

}  // namespace eng
