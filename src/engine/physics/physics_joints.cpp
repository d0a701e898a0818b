// Joints brought into Bullet: a constraint made when both bodies are in the simulation, kept up
// to date with the joint's fields, and gone with either body.
#include <algorithm>
#include <cmath>

#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world_impl.h"

namespace eng {
namespace {

// The joint's frame in body A, from A's pose and the anchor's world position at connection.
btTransform JointFrame(const Joint& _j, const btTransform& _bodyA, const glm::vec3& _anchorWorld) {
  glm::vec3 main = glm::length(_j.axis) > 1e-6f ? glm::normalize(_j.axis) : glm::vec3(1, 0, 0);
  glm::vec3 hint(0, 1, 0);
  if (_j.Kind() == JointKind::CONE_TWIST) hint = static_cast<const ConeTwistJoint&>(_j).swingAxis;
  glm::vec3 second = hint - main * glm::dot(main, hint);
  if (glm::length(second) < 1e-4f)
    second = std::abs(main.x) < 0.9f ? glm::cross(main, glm::vec3(1, 0, 0)) : glm::cross(main, glm::vec3(0, 1, 0));
  second = glm::normalize(second);
  // Bullet twists cone joints about the frame's x and swings first about z; hinges turn about z.
  // Both frames right-handed (x cross y = z).
  glm::mat3 basis = _j.Kind() == JointKind::HINGE ? glm::mat3(second, glm::cross(main, second), main)
                                                  : glm::mat3(main, glm::cross(second, main), second);
  btTransform frameA;
  frameA.setOrigin(_bodyA.invXform(ToBt(_anchorWorld)));
  frameA.setRotation(ToBt(glm::normalize(glm::quat_cast(basis))));
  return frameA;
}

JointSettings SettingsOf(const Joint& _j) {
  JointSettings s;
  s.anchor = _j.anchor;
  s.axis = _j.axis;
  s.enableCollision = _j.enableCollision;
  if (_j.Kind() == JointKind::CONE_TWIST) {
    const auto& cj = static_cast<const ConeTwistJoint&>(_j);
    s.swingAxis = cj.swingAxis;
    s.useLimits = true;
    s.limits = {cj.swing1Limit, cj.swing2Limit, cj.twistLimit};
  } else {
    const auto& hj = static_cast<const HingeJoint&>(_j);
    s.useLimits = hj.useLimits;
    s.limits = {hj.minAngle, hj.maxAngle, 0.0f};
  }
  return s;
}

void ApplyLimits(btTypedConstraint& _c, JointKind _kind, const JointSettings& _s) {
  if (_kind == JointKind::CONE_TWIST) {
    static_cast<btConeTwistConstraint&>(_c).setLimit(glm::radians(_s.limits.x), glm::radians(_s.limits.y),
                                                    glm::radians(_s.limits.z));
  } else if (_s.useLimits) {
    static_cast<btHingeConstraint&>(_c).setLimit(glm::radians(_s.limits.x), glm::radians(_s.limits.y));
  } else {
    static_cast<btHingeConstraint&>(_c).setLimit(1.0f, -1.0f);  // Bullet's "no limit": low above high
  }
}

}  // namespace

void PhysicsWorld::Impl::RemoveJointsOf(const Record* _r) {
  for (Joint* j : joints) {  // in registration order: Bullet's constraint order shapes the solve
    auto it = jointRecords.find(j);
    if (it == jointRecords.end()) continue;
    JointRecord& jr = it->second;
    if (jr.constraint && (jr.a == _r || jr.b == _r)) {
      world.removeConstraint(jr.constraint.get());
      jr.constraint.reset();
      jr.a = jr.b = nullptr;
    }
  }
}

void PhysicsWorld::Impl::ReconcileJoint(Joint* _j) {
  JointRecord& jr = jointRecords[_j];
  // Losing either body removes the constraint (RemoveJointsOf), so one still there is current
  // unless the joint was pointed at another body.
  if (jr.constraint && _j->connectedBody.Get() == jr.connected) {
    const JointSettings now = SettingsOf(*_j);
    if (!(now == jr.settings)) UpdateConstraint(*_j, jr, now);
    return;
  }
  Rigidbody* own = _j->GetComponent<Rigidbody>();
  auto ownIt = own ? bodyRecords.find(own) : bodyRecords.end();
  Record* a = ownIt != bodyRecords.end() ? ownIt->second : nullptr;
  Rigidbody* other = _j->connectedBody.Get();
  Record* b = nullptr;
  if (other) {
    auto it = bodyRecords.find(other);
    b = it != bodyRecords.end() ? it->second : nullptr;
  }
  if (jr.constraint && (jr.a != a || jr.b != b)) {
    world.removeConstraint(jr.constraint.get());
    jr.constraint.reset();
  }
  if (jr.hadConnected && !other) jr.broken = true;  // its body is gone: let go, do not pin to the world
  if (jr.constraint || jr.broken || !a || (other && !b) || a == b) return;
  jr.constraint = MakeConstraint(*_j, *a, b, jr);
  jr.a = a;
  jr.b = b;
  jr.hadConnected = b != nullptr;
  jr.connected = other;
  world.addConstraint(jr.constraint.get(), !_j->enableCollision);
}

std::unique_ptr<btTypedConstraint> PhysicsWorld::Impl::MakeConstraint(const Joint& _j, Record& _a, Record* _b,
                                                                     JointRecord& _jr) {
  PushPose(_a, true);
  if (_b) PushPose(*_b, true);
  Transform* ta = _a.GetTransform();
  // A frame taken earlier uses the poses of then, as the bodies would have had them.
  const bool taken = _j.frameTaken;
  glm::vec3 anchorWorld = taken ? _j.takenAnchor : ta->TransformPoint(_j.anchor);
  btTransform bodyA = taken ? ToBt(_j.takenPosition, _j.takenRotation) : _a.body->getWorldTransform();
  btTransform frameA = JointFrame(_j, bodyA, anchorWorld);
  btTransform frameInWorld = bodyA * frameA;
  btTransform bodyB = !_b ? btTransform::getIdentity()
                    : taken ? ToBt(_j.takenConnectedPosition, _j.takenConnectedRotation)
                            : _b->body->getWorldTransform();
  btTransform frameB = _b ? bodyB.inverse() * frameInWorld : frameInWorld;
  _jr.settings = SettingsOf(_j);
  _jr.frameA = frameA;
  _jr.frameB = frameB;
  std::unique_ptr<btTypedConstraint> c;
  if (_j.Kind() == JointKind::CONE_TWIST)
    c = _b ? std::make_unique<btConeTwistConstraint>(*_a.body, *_b->body, frameA, frameB)
           : std::make_unique<btConeTwistConstraint>(*_a.body, frameA);
  else
    c = _b ? std::make_unique<btHingeConstraint>(*_a.body, *_b->body, frameA, frameB)
           : std::make_unique<btHingeConstraint>(*_a.body, frameA);
  if (_jr.settings.useLimits) ApplyLimits(*c, _j.Kind(), _jr.settings);
  return c;
}

// A connected joint whose fields changed: new limits apply to the constraint as it is; a moved
// anchor or axis moves the frame in this body and carries the connected body's frame along, so
// the two bodies keep the relative pose they had at connection.
void PhysicsWorld::Impl::UpdateConstraint(const Joint& _j, JointRecord& _jr, const JointSettings& _now) {
  btTypedConstraint& c = *_jr.constraint;
  if (_now.useLimits != _jr.settings.useLimits || _now.limits != _jr.settings.limits) ApplyLimits(c, _j.Kind(), _now);
  if (_now.anchor != _jr.settings.anchor || _now.axis != _jr.settings.axis || _now.swingAxis != _jr.settings.swingAxis) {
    const btTransform& bodyA = _jr.a->body->getWorldTransform();
    btTransform frameA = JointFrame(_j, bodyA, _jr.a->GetTransform()->TransformPoint(_j.anchor));
    btTransform frameB = _jr.frameB * _jr.frameA.inverse() * frameA;
    if (_j.Kind() == JointKind::CONE_TWIST)
      static_cast<btConeTwistConstraint&>(c).setFrames(frameA, frameB);
    else
      static_cast<btHingeConstraint&>(c).setFrames(frameA, frameB);
    _jr.frameA = frameA;
    _jr.frameB = frameB;
  }
  if (_now.enableCollision != _jr.settings.enableCollision) {
    // Bullet reads this when the constraint is added.
    world.removeConstraint(&c);
    world.addConstraint(&c, !_now.enableCollision);
  }
  _jr.settings = _now;
  c.getRigidBodyA().activate();
  c.getRigidBodyB().activate();
}

}  // namespace eng
