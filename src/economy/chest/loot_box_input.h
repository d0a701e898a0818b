#pragma once
// Turns a press on the screen into a tap on a chest box: in the frame a finger (or the mouse
// button) goes down, a ray from the chest camera through that point; the box it hits is tapped.
// Only while the chest game is shown, and only the first finger, so one frame opens one box.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}

namespace economy {

class LootBoxManager;

class LootBoxInput : public eng::Component {
 public:
  eng::Ref<eng::Camera> camLootBox;  // set in the scene

  void Awake() override;
  void Update() override;

 private:
  eng::Ref<LootBoxManager> lootBoxManager;
};

}  // namespace economy
