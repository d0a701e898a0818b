#pragma once
// The entrance of the chest's boxes: each holder flies from its start pose (rest position plus
// `startOffset`, turned to `startAngle`, scale 0) to its rest position, half turned round to face
// the camera and grown to `fanishScale`, the holders one after another `startDelay` apart.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace economy {

class LootBoxShowAnimation : public eng::Component {
 public:
  // Set in the scene.
  std::vector<eng::Ref<eng::GameObject>> boxes;  // the holders, in row order
  glm::vec3 startOffset{0.0f};                  // world units
  glm::vec3 startAngle{0.0f};                   // Euler degrees
  float startDelay = 0.07f;                     // seconds between two holders
  float animationTime = 0.4f;                   // seconds per holder
  float fanishScale = 0.8f;

  // Starts the entrance from the start pose (game time, OutQuad).
  void Show();
  // Where holder `_index` comes to rest (its first recorded position).
  glm::vec3 RestPosition(size_t _index) const;

  void OnEnable() override;

 private:
  void PutInStartPose(size_t _index);
  std::vector<glm::vec3> positionsBoxes;
};

}  // namespace economy
