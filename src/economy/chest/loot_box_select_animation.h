#pragma once
// The place in front of the chest camera where a tapped box is presented: this object's world
// position plus `finishOffset`.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace eng {
class Transform;
}

namespace economy {

class LootBoxSelectAnimation : public eng::Component {
 public:
  static constexpr float MOVE_SECONDS = 0.3f;

  glm::vec3 finishOffset{0.0f};  // set in the scene, world units

  // Moves `_obj` to the presentation point in MOVE_SECONDS of game time, then runs `_func` (may
  // be empty). Nothing runs if `_obj` dies on the way.
  void SelectBox(eng::Transform* _obj, std::function<void()> _func);
};

}  // namespace economy
