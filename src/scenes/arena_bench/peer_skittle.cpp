/*
 * Makes the single-capsule skittle and swaps it for a jointed ragdoll after a knock. The work is
 * split in two: Knock, called from the ball's contact handler, only records heading and speed, and
 * the next Update builds the ragdoll at the capsule's pose and retires the capsule. No bodies are
 * therefore created or removed by Knock while contacts are being reported. Neither flag is ever
 * cleared, so a skittle leaves at most one ragdoll.
 */
#include "scenes/arena_bench/peer_skittle.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "scenes/arena_bench/arena_scenario.h"

namespace scenes::arena_bench {

eng::GameObject* CreatePeerSkittle(eng::Transform* _parent, glm::vec3 _centre, int _layer) {
  eng::GameObject* go = eng::GameObject::Create("PeerSkittle", _parent);
  go->layer = _layer;
  go->transform.SetPosition(_centre);
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  capsule->radius = SKITTLE_RADIUS;
  capsule->height = SKITTLE_HEIGHT;
  auto* body = go->AddComponent<eng::Rigidbody>();
  body->mass = SKITTLE_MASS;
  body->Sleep();
  go->AddComponent<PeerSkittle>();
  return go;
}

void CreateRagdoll(eng::Transform* _parent, glm::vec3 _centre, const glm::quat& _rotation, glm::vec3 _velocity,
                   glm::vec3 _angularVelocity, int _layer) {
  eng::BuildScope scope;  // the joints find their bodies once every part exists
  std::array<eng::GameObject*, RAGDOLL.size()> parts{};
  for (size_t i = 0; i < RAGDOLL.size(); ++i) {
    const RagdollPart& p = RAGDOLL[i];
    eng::GameObject* go = eng::GameObject::Create(p.name, _parent);
    go->layer = _layer;
    // The offsets are in the skittle's own frame, so a tilted skittle gives a ragdoll tilted the
    // same way.
    go->transform.SetPosition(_centre + _rotation * p.centre);
    go->transform.SetRotation(_rotation);
    switch (p.shape) {
      case PartShape::SPHERE: go->AddComponent<eng::SphereCollider>()->radius = p.size.x; break;
      // The table holds half extents and the collider takes full ones: the torso becomes 0.6 x 0.7
      // x 0.36.
      case PartShape::BOX: go->AddComponent<eng::BoxCollider>()->size = 2.0f * p.size; break;
      case PartShape::CAPSULE: {
        auto* c = go->AddComponent<eng::CapsuleCollider>();
        c->radius = p.size.x;
        // The height includes both round caps: an arm is 0.45 + 2 x 0.1 = 0.65.
        c->height = p.size.y + 2.0f * p.size.x;
        break;
      }
    }
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->mass = p.mass;
    body->SetVelocity(_velocity);
    body->SetAngularVelocity(_angularVelocity);
    parts[i] = go;
  }
  // The joints need a second loop because the torso is entry 1 and does not exist yet when the
  // head, entry 0, is made.
  eng::Rigidbody* torso = parts[TORSO]->GetComponent<eng::Rigidbody>();
  for (const RagdollJoint& j : JOINTS) {
    auto* joint = parts[static_cast<size_t>(j.part)]->AddComponent<eng::ConeTwistJoint>();
    joint->connectedBody = torso;
    // For the head this is 0.6 - 0.78 = -0.18, a point below its centre.
    joint->anchor = j.at - RAGDOLL[static_cast<size_t>(j.part)].centre;  // the part's own frame
    // Twist about y (half the limit), swing about x and z (the whole limit).
    joint->axis = glm::vec3(0.0f, 1.0f, 0.0f);
    joint->swingAxis = glm::vec3(1.0f, 0.0f, 0.0f);
    joint->swing1Limit = j.limitDegrees;
    joint->swing2Limit = j.limitDegrees;
    joint->twistLimit = 0.5f * j.limitDegrees;
  }
}

bool PeerSkittle::Knock(glm::vec3 _dir, float _speed) {
  if (knocked) return false;
  knocked = true;
  knockDir = _dir;
  knockSpeed = _speed;
  return true;
}

void PeerSkittle::Update() {
  if (!knocked || replaced) return;
  replaced = true;
  // A heading of (0, 0, -1) at speed 12 gives v = (0, 2, -9.6) and w = (4, 0, 0), a spin about the
  // horizontal axis at right angles to the heading.
  const glm::vec3 v = knockDir * knockSpeed * KNOCK_CARRY + KNOCK_LIFT;
  const glm::vec3 w = glm::vec3(-knockDir.z, 0.0f, knockDir.x) * KNOCK_SPIN;
  // Sharing the skittle's parent lets the ragdoll go with the rest of the shot. Its parts have no
  // PeerSkittle, so the ball touching them adds no knocks.
  CreateRagdoll(transform->GetParent(), transform->GetPosition(), transform->GetRotation(), v, w, gameObject->layer);
  gameObject->SetActive(false);  // out of the simulation now, freed at the end of the frame
  eng::Destroy(gameObject);
}

}  // namespace scenes::arena_bench
