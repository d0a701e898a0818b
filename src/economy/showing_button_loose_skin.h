#pragma once
// Shows a button only after a delay each time it is enabled (the win screen's "Lose it", so the
// player sees the offer before the way out).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace eng {
class GameObject;
}

namespace economy {

class ShowingButtonLooseSkin : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::GameObject> button;
  float timer = 1.0f;  // seconds of game time

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::SequenceHandle delay;
};

}  // namespace economy
