#pragma once
// A key: bobs and spins at its place until the ball passes through its trigger, which counts one
// key toward the chest (once), plays the pick-up effect and the hide animation, then removes it.
#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace eng {
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace eng

class Key : public eng::Component {
 public:
  // Set on the template.
  eng::Transform* view = nullptr;          // the animated model, a child
  eng::ParticleSystem* effect = nullptr;   // the pick-up burst; may be absent
  float animationTime = 2.0f;              // seconds per idle loop

  // Rises, shrinks and spins away over 1 s; the object goes 1 s after that.
  void AnimationHide();
  bool IsTaken() const { return taken; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider* _other) override;

 private:
  eng::BoxCollider* trigger = nullptr;
  eng::SequenceHandle sequence;
  bool taken = false;
};
