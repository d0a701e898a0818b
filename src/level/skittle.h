#pragma once
// A skittle: a little standing character that becomes a greyed ragdoll once knocked down.
//
// The template (content/skittle_template) puts this component, a rigid body, the idle collider
// (tag "Skittle") and the animator on the root, and six ragdoll parts (each a rigid body, a
// collider and a joint) as direct children. Knock-down is checked every frame while standing:
// a tilt beyond `minAngleForActivate` about x or z, a drift beyond `minDistanceForActivate`, or
// a touch by the ball faster than `minBallSpeedForActivate`. Activation happens once.
// While it stands the physics does little for it: the root's body falls asleep on the floor once
// at rest and sleeps until something touches it, and the parts' bodies, colliders and joints stay
// out of the simulation (disabled) until the activation turns them on where the animation left them.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace eng {
class Animator;
class Collider;
class Joint;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace level {

class ItemCharacter;

class Skittle : public eng::Component {
 public:
  // Set on the template: parts of the skittle's own hierarchy. A part destroyed on its own reads
  // as none and is left out.
  eng::Ref<eng::MeshFilter> headMeshFilter;
  eng::Ref<eng::MeshRenderer> headMeshRenderer;
  eng::Ref<eng::MeshRenderer> characterMeshRenderer;  // the body
  // Arms and legs: drawn with the body's material, so they change and grey with it.
  std::vector<eng::Ref<eng::MeshRenderer>> limbRenderers;
  eng::Ref<eng::Collider> idleCollider;
  std::vector<eng::Ref<eng::Collider>> ragdollColliders;  // each on an object with its own rigid body
  eng::Ref<eng::Animator> animator;
  float forceUp = 5.0f;                  // units per second added upward to each part on a ball hit
  int minAngleForActivate = 30;          // degrees
  float minDistanceForActivate = 1.0f;   // world units
  float minBallSpeedForActivate = 2.0f;  // units per second

  bool IsActivate() const { return isActivate; }
  // true: turns into the ragdoll, greys out, plays a "hit" sound and a short vibration.
  void SetIsActivate(bool _value);

  // Head mesh and the material of head and body from the character skin.
  void SetSkin(const ItemCharacter& _skin);
  // Animator integers "indexIdle" and "indexWin".
  void SetAnimations(int _indexIdle, int _indexWin);
  // The cheering animation (trigger "win").
  void PlayWinAnimation();
  // Glides back to the pose of its first frame in 0.3 s, then stops the body.
  void SetStartTransform();
  // true: physical ragdoll; false: animated standing body.
  void SeActiveRagdoll(bool _state);

  // The rigid bodies of the ragdoll parts still there, in the order of ragdollColliders.
  std::vector<eng::Rigidbody*> RagdollRigidbodies() const;
  glm::vec3 StartPosition() const { return startPosition; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& _collision) override;

 private:
  bool TiltedTooFar(float _angle) const;

  eng::Rigidbody* rig = nullptr;                 // on this object; lives as long as it does
  std::vector<eng::Ref<eng::Rigidbody>> ragdollRig;  // one per ragdoll collider
  std::vector<eng::Ref<eng::Joint>> ragdollJoints;    // of the parts that have one
  glm::vec3 startPosition{0.0f};
  glm::vec3 startRotation{0.0f};
  // The pose (and limits) the last tilt and drift check saw.
  bool poseChecked = false;
  glm::vec2 checkedLimits{0.0f};
  glm::vec3 checkedPosition{0.0f};
  glm::quat checkedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isActivate = false;
  bool isActivateBall = false;
  bool started = false;
  eng::SequenceHandle returnSequence;
};

}  // namespace level
