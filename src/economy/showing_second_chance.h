#pragma once
// The countdown ring of the second chance: each time it is enabled the ring is full and the
// button shows; the ring empties over `time` seconds of game time, and when it has run out the
// button is withdrawn (and kept withdrawn every frame after).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace economy {

class ShowingSecondChance : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::GameObject> button;
  eng::Ref<eng::Image> timerView;  // its fill amount is the time left
  float time = 3.0f;               // seconds

  float Timer() const { return timer; }

  void OnEnable() override;
  void Update() override;

 private:
  float timer = 0.0f;
};

}  // namespace economy
