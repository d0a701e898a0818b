#pragma once
// A hinge about `axis` through `anchor`, as at a ragdoll's knee or elbow, with optional limits.
#include "engine/physics/joint.h"

namespace eng {

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90.0f;  // degrees from the pose at connection
  float maxAngle = 90.0f;   // degrees

  JointKind Kind() const override { return JointKind::HINGE; }
};

}  // namespace eng
