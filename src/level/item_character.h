#pragma once
// A character skin for the skittles: the head's mesh and the material of head and body, and the
// picture shown on the win screen. Authored in content/character_skins; shared, never copied.
#include <memory>
#include <string>

namespace eng {
class Material;
class Mesh;
struct Sprite;
}  // namespace eng

namespace level {

class ItemCharacter {
 public:
  std::string name;
  const eng::Sprite* icon = nullptr;  // owned by the sprite registry; may be absent
  std::shared_ptr<eng::Mesh> head;
  std::shared_ptr<eng::Material> defaultMaterial;
};

}  // namespace level
