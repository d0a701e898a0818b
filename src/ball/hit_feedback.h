#pragma once
// What makes a hit felt, on top of the ball's rules (which it never changes): a small burst of
// puffs where the ball meets a standing skittle and a quick flash of sparks where it bounces off
// a wall. Listens to the ball's hooks; the effects are set in the scene.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace ball {

class MoveController;

class HitFeedback : public eng::Component {
 public:
  eng::Ref<MoveController> ball;             // set in the scene
  eng::Ref<eng::ParticleSystem> skittleHit;  // moved to the contact and burst there
  eng::Ref<eng::ParticleSystem> wallBounce;  // moved to the contact, turned along the wall's normal
  float skittleHitLift = 0.8f;               // world units above the contact (the skittle's waist)

  void Start() override;
};

}  // namespace ball
