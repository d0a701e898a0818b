#pragma once
// The sublevel marks of the game screen: one per sublevel, lit up to the one being played.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace level {
class LevelManager;
}  // namespace level

namespace economy {

class SublevelsView : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> views;  // set in the scene, in order

  // Follows the flow's current sublevel; called by the scene.
  void SubscribeTo(level::LevelManager& _flow);
  // Marks 0.._index are shown (all of them once the level is won).
  void SetSublevel(int _index);
};

}  // namespace economy
