#pragma once
// What a contact report carries: the other side of a newly touching pair and where they touch.
//
// Reports arrive after the physics step that found the contact, through
// Component::OnCollisionEnter on the components of both sides' objects (and of a body's own
// object when the collider sits on one of its children). The pointers stay valid for the whole
// frame (destruction is deferred), but a handler should keep Ref<T>s, not the pointers.
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world position, midway between the two surfaces
  glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
  float separation = 0.0f; // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;     // the other side's collider
  Rigidbody* rigidbody = nullptr;   // the other side's body, or nullptr when it is static
  GameObject* gameObject = nullptr; // the object of the other side's collider
  Transform* transform = nullptr;   // its transform
  // This side's velocity minus the other side's, as they met (before the step resolved it).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // at least one

  size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(size_t _index) const { return contacts.at(_index); }
};

}  // namespace eng
