#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;  // shared with other filters; may be null (nothing drawn)
};

}  // namespace eng
