#pragma once
// The benchmark's peer-style skittle: one dynamic capsule, asleep until something touches it,
// replaced by a six-body ragdoll once the ball has touched it. It is what the other engine's run
// of the scenario uses; the game's own skittle (content/skittle_template) is the other mode.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace scenes::arena_bench {

// A peer-style skittle standing with its centre at `_centre`, on `_layer`, under `_parent`.
eng::GameObject* CreatePeerSkittle(eng::Transform* _parent, glm::vec3 _centre, int _layer);

// The six-body ragdoll at the pose of a skittle centred at `_centre`, every part moving at
// `_velocity` and turning at `_angularVelocity` (radians per second).
void CreateRagdoll(eng::Transform* _parent, glm::vec3 _centre, const glm::quat& _rotation, glm::vec3 _velocity,
                   glm::vec3 _angularVelocity, int _layer);

class PeerSkittle : public eng::Component {
 public:
  // The ball touched it, heading `_dir` (unit) at `_speed` units per second: the ragdoll takes
  // its place in this frame's update, so the next step simulates the ragdoll. False when it was
  // knocked already.
  bool Knock(glm::vec3 _dir, float _speed);
  bool Knocked() const { return knocked; }

  void Update() override;

 private:
  bool knocked = false;
  bool replaced = false;
  glm::vec3 knockDir{0.0f};
  float knockSpeed = 0.0f;
};

}  // namespace scenes::arena_bench
