#pragma once
// The block materials, one drawn per arena: a main colour and, in "_Color3", the matching
// aim-line colour of that arena.
#include <memory>
#include <vector>

namespace eng {
class Material;
}

namespace content {

// The spawner's levelsMaterials (shared; built on the first call).
const std::vector<std::shared_ptr<eng::Material>>& BlockMaterials();

}  // namespace content
