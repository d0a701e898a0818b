#pragma once
// A ball-and-socket joint with a cone limit, as between a ragdoll's torso and its limbs: the
// limb twists about `axis` by up to `twistLimit` degrees either way and swings away from it by
// up to `swing1Limit` degrees about `swingAxis` and `swing2Limit` about the third axis.
#include "engine/physics/joint.h"

namespace eng {

class ConeTwistJoint : public Joint {
 public:
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;   // degrees
  float swing1Limit = 40.0f;  // degrees
  float swing2Limit = 40.0f;  // degrees

  JointKind Kind() const override { return JointKind::CONE_TWIST; }
};

}  // namespace eng
