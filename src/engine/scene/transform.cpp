/*
 * Turns local position, rotation and scale into world values and back, along the chain of parents.
 * Getters are lazy: each fills its own cache, pulling what it needs from the parent, while setters
 * given world values convert them into the parent's space and store only local ones. Changes to
 * local values or the parent go through LocalChanged, which bumps the counters and drops the
 * caches of the subtree. The hierarchy functions edit the parent pointer and the parent's child
 * list together, so the two must stay in step.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {

glm::quat EulerToQuat(const glm::vec3& _d) {
  glm::vec3 r = glm::radians(_d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& _q) {
  // Inverse of R = Ry * Rx * Rz; angles wrapped to [0, 360) as callers compare them that way.
  glm::mat3 m = glm::mat3_cast(glm::normalize(_q));
  // Pitch from its sine and cosine (asin loses precision near +-90). Yaw and roll are read
  // separately until the cosine is too small to divide by; only then do they lock together.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Both entries carry the factor cos(pitch), so their length is its absolute value and pitch
  // lands in -90 to 90. A pitch set as 100 therefore reads back as 80, with yaw and roll each
  // turned by 180.
  float cx = std::hypot(m[0][1], m[1][1]);
  float x = std::atan2(sx, cx);
  float y, z;
  if (cx > 5e-4f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near +-90 pitch only a combination of yaw and roll is left, so roll is fixed at 0 and yaw
    // takes it all: pitch 90, yaw 30, roll 10 reads back as 90, 20, 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0.0f) d[i] += 360.0f;
    // Rounding noise just below zero would otherwise read as nearly a full turn: -0.0001 wraps to
    // 359.9999 and becomes 0 here.
    if (d[i] >= 359.9995f) d[i] = 0.0f;
  }
  return d;
}

glm::vec3 Transform::GetLocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& _d) {
  localRotation = EulerToQuat(_d);
  LocalChanged();
}

void Transform::InvalidateSubtree() {
  matrixValid = inverseValid = rotationValid = positionValid = false;
  ++worldChanges;
  for (Transform* c : children) c->Invalidate();
}

// The caches hold exactly what the uncached formulas give (the same operations in the same
// order), so reading through them changes no result.
glm::mat4 Transform::LocalToWorldMatrix() const {
  if (!matrixValid) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1.0f), localScale);
    worldMatrix = parent ? parent->LocalToWorldMatrix() * m : m;
    matrixValid = true;
  }
  return worldMatrix;
}

// Physics writes a body's pose back through its parent's inverse every step.
glm::mat4 Transform::WorldToLocalMatrix() const {
  if (!inverseValid || !matrixValid) {
    inverseMatrix = glm::inverse(LocalToWorldMatrix());
    inverseValid = true;
  }
  return inverseMatrix;
}

glm::vec3 Transform::GetPosition() const {
  if (!positionValid) {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    worldPosition = parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
    positionValid = true;
  }
  return worldPosition;
}

void Transform::SetPosition(const glm::vec3& _p) {
  localPosition = parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(_p, 1.0f)) : _p;
  LocalChanged();
}

glm::quat Transform::GetRotation() const {
  if (!rotationValid) {
    // Composed from quaternions rather than taken from the matrix, so scale never enters;
    // normalizing keeps rounding errors from growing down the chain.
    worldRotation = parent ? glm::normalize(parent->GetRotation() * localRotation) : localRotation;
    rotationValid = true;
  }
  return worldRotation;
}

void Transform::SetRotation(const glm::quat& _q) {
  localRotation = parent ? glm::normalize(glm::inverse(parent->GetRotation()) * _q) : glm::normalize(_q);
  LocalChanged();
}

glm::vec3 Transform::GetEulerAngles() const { return QuatToEuler(GetRotation()); }
void Transform::SetEulerAngles(const glm::vec3& _d) { SetRotation(EulerToQuat(_d)); }

glm::vec3 Transform::GetLossyScale() const { return parent ? parent->GetLossyScale() * localScale : localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& _p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(_p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& _p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(_p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& _d) const { return GetRotation() * _d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& _d) const {
  return glm::inverse(GetRotation()) * _d;
}

void Transform::LookAt(const glm::vec3& _target, const glm::vec3& _up) {
  glm::vec3 f = _target - GetPosition();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  // Looking along `_up` leaves no sideways axis: borrow one that is not parallel to f.
  glm::vec3 up = _up;
  // The 0.9999 limit is about 0.8 degrees. Looking straight up with the default up, f.z is 0, so
  // +Z is borrowed.
  if (std::abs(glm::dot(f, glm::normalize(_up))) > 0.9999f) up = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  glm::vec3 r = glm::normalize(glm::cross(up, f));  // left-handed: right = up x forward
  glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* _parent, bool _worldPositionStays) {
  // A parent from this transform's own subtree would close a loop, and the walks up the chain
  // would never end.
  if (_parent == parent || _parent == this || (_parent && _parent->IsChildOf(this))) return;
  // The world pose must be read before relinking, as afterwards the getters answer for the new
  // parent.
  glm::vec3 wp = GetPosition();
  glm::quat wr = GetRotation();
  glm::vec3 ws = GetLossyScale();
  if (parent) std::erase(parent->children, this);
  parent = _parent;
  if (parent) parent->children.push_back(this);
  ++hierarchyChanges;
  LocalChanged();
  if (_worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's scale is
    // 0 keeps the world value, avoiding the division.
    localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    LocalChanged();
  }
  gameObject->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent) return 0;
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int _index) {
  if (!parent) return;
  auto& c = parent->children;
  std::erase(c, this);
  // Clamped after the removal, so the largest index means append: among four siblings INT32_MAX
  // becomes 3.
  size_t i = std::clamp<int64_t>(_index, 0, static_cast<int64_t>(c.size()));
  c.insert(c.begin() + static_cast<ptrdiff_t>(i), this);
}

Transform* Transform::Find(std::string_view _path) const {
  size_t slash = _path.find('/');
  std::string_view head = _path.substr(0, slash);
  for (Transform* c : children) {
    if (c->gameObject->name == head) {
      if (slash == std::string_view::npos) return c;
      // Siblings may share a name, so when the rest of the path is absent below this one, the
      // search moves on to the next match.
      if (Transform* r = c->Find(_path.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

// The walk starts at this transform itself, so it counts as its own child; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* _ancestor) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == _ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return t;
}

}  // namespace eng
