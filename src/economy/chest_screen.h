#pragma once
// The chest screen shown instead of the win screen when the keys are complete. For now only its
// way on: continue shows the win screen. The boxes, attempts and rewards come with the chest.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class ChestScreen : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Button> buttonContinue;
  eng::Ref<eng::GameObject> winScreen;

  void ButtonContinue();

  void Start() override;
};
