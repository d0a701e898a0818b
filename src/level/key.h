#pragma once
// A key: bobs and spins at its place until the ball passes through its trigger, which counts one
// key toward the chest (once), plays the pick-up effect and the hide animation, then removes it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace eng {
class BoxCollider;
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace level {

class LevelManager;

class Key : public eng::Component {
 public:
  // Set on the template: children of the key, which read as none once destroyed.
  eng::Ref<eng::GameObject> view;         // the animated model
  eng::Ref<eng::ParticleSystem> effect;   // the pick-up burst; may be absent
  float animationTime = 2.0f;             // seconds per idle loop
  // Set by the spawner that places the key: the flow it counts for.
  eng::Ref<LevelManager> levelManager;

  // Rises, shrinks and spins away over 1 s; the object goes 1 s after that.
  void AnimationHide();
  bool IsTaken() const { return taken; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider* _other) override;

 private:
  eng::BoxCollider* trigger = nullptr;  // on this object; lives as long as it does
  eng::SequenceHandle sequence;
  bool taken = false;
};

}  // namespace level
