#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
//
// Conventions: +Y is up, +Z is forward, +X is right (a left-handed frame, as seen through the
// camera: its local +X is screen right). Euler angles are degrees, applied Z, then X, then Y.
// World values are derived from the parent chain. The world matrix, position and rotation are
// cached, and dropped for the transform and its subtree whenever a local value or the parent
// changes. Change counts let a system that mirrors transforms (physics) skip the unchanged ones.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* _owner) : gameObject(_owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* const gameObject;

  glm::vec3 GetLocalPosition() const { return localPosition; }
  void SetLocalPosition(const glm::vec3& _p) {
    localPosition = _p;
    LocalChanged();
  }
  glm::quat GetLocalRotation() const { return localRotation; }
  void SetLocalRotation(const glm::quat& _q) {
    localRotation = glm::normalize(_q);
    LocalChanged();
  }
  glm::vec3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& _degrees);
  glm::vec3 GetLocalScale() const { return localScale; }
  void SetLocalScale(const glm::vec3& _s) {
    localScale = _s;
    LocalChanged();
  }

  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& _p);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& _q);
  glm::vec3 GetEulerAngles() const;
  void SetEulerAngles(const glm::vec3& _degrees);
  // Product of the scales up the chain (exact only without rotated, non-uniform parents).
  glm::vec3 GetLossyScale() const;

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& _local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& _world) const;
  glm::vec3 TransformDirection(const glm::vec3& _local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& _world) const;
  glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
  void Translate(const glm::vec3& _worldDelta) { SetPosition(GetPosition() + _worldDelta); }
  // Turns so that Forward() points at `_target`.
  void LookAt(const glm::vec3& _target, const glm::vec3& _up = glm::vec3(0, 1, 0));

  Transform* GetParent() const { return parent; }
  // Re-parents (nullptr: to the scene root). With `_worldPositionStays` the world pose is kept.
  void SetParent(Transform* _parent, bool _worldPositionStays = true);
  size_t ChildCount() const { return children.size(); }
  Transform* GetChild(size_t _index) const { return children.at(_index); }
  const std::vector<Transform*>& Children() const { return children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int _index);
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path "a/b/c"; nullptr when absent.
  Transform* Find(std::string_view _path) const;
  bool IsChildOf(const Transform* _ancestor) const;
  Transform* Root();

  // Change counts. A reader that read GetPosition() and GetRotation() and kept WorldChanges()
  // sees a different count after any later change of this transform's world position,
  // rotation or scale, whether made here or on an ancestor. LocalChanges() moves with every
  // change of this transform's own local values or parent. HierarchyChanges() moves with every
  // re-parenting anywhere.
  uint32_t WorldChanges() const { return worldChanges; }
  uint32_t LocalChanges() const { return localChanges; }
  static uint32_t HierarchyChanges() { return hierarchyChanges; }
  // Moves with every change of any transform's local values or parent.
  static uint32_t AnyChanges() { return anyChanges; }

 private:
  friend class World;
  // Drops the cached world values of this transform and its subtree. A transform whose cache is
  // valid has valid ancestors (a cache is filled from the parent's), so an invalid one has an
  // invalid subtree and the walk can stop there.
  void Invalidate() {
    if (matrixValid || rotationValid || positionValid) InvalidateSubtree();
  }
  void LocalChanged() {
    ++localChanges;
    ++anyChanges;
    Invalidate();
  }
  void InvalidateSubtree();
  static inline uint32_t hierarchyChanges = 0;
  static inline uint32_t anyChanges = 0;
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  // Beside the local values, so a setter's check touches no further cache line.
  mutable bool matrixValid = false;
  mutable bool inverseValid = false;  // only while matrixValid
  mutable bool positionValid = false;
  mutable bool rotationValid = false;
  // Counted only when valid caches are dropped: until someone reads the transform again, a
  // further change cannot be seen apart from the one already counted.
  uint32_t worldChanges = 0;
  uint32_t localChanges = 0;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  mutable glm::mat4 worldMatrix{1.0f};
  mutable glm::mat4 inverseMatrix{1.0f};
  mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldPosition{0.0f};
};

// Euler helpers in the engine's convention (degrees, Z then X then Y).
glm::quat EulerToQuat(const glm::vec3& _degrees);
glm::vec3 QuatToEuler(const glm::quat& _q);

}  // namespace eng
