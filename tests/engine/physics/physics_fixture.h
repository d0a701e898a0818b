#pragma once
// A world with physics and builders for the shapes the tests need.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

namespace physics_test {

constexpr float DT = 1.0f / 60.0f;

// Remembers every report its object gets; an optional hook runs inside the handler.
struct Recorder : eng::Component {
  std::vector<std::string> collisions;  // names of the other side
  std::vector<eng::Collision> details;
  std::vector<std::string> triggers;
  std::function<void(const eng::Collision&)> onCollision;
  std::function<void(eng::Collider*)> onTrigger;
  void OnCollisionEnter(const eng::Collision& _c) override {
    collisions.push_back(_c.gameObject->name);
    details.push_back(_c);
    if (onCollision) onCollision(_c);
  }
  void OnTriggerEnter(eng::Collider* _other) override {
    triggers.push_back(_other->gameObject->name);
    if (onTrigger) onTrigger(_other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::PhysicsWorld* physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);

  void TearDown() override { eng::Layers::ResetToDefaults(); }

  void Steps(int _frames) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }

  // A static box (a wall or block); `_yaw` in degrees about +Y.
  eng::GameObject* Box(const std::string& _name, glm::vec3 _position, glm::vec3 _size, float _yaw = 0.0f,
                       int _layer = 0) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create(_name);
    go->transform.SetPosition(_position);
    go->transform.SetEulerAngles(glm::vec3(0.0f, _yaw, 0.0f));
    go->layer = _layer;
    go->AddComponent<eng::BoxCollider>()->size = _size;
    return go;
  }

  // A ball with a Rigidbody and a Recorder, without gravity unless asked.
  eng::GameObject* Ball(const std::string& _name, glm::vec3 _position, float _radius, glm::vec3 _velocity,
                        bool _gravity = false) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create(_name);
    go->transform.SetPosition(_position);
    go->AddComponent<eng::SphereCollider>()->radius = _radius;
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->useGravity = _gravity;
    rb->SetVelocity(_velocity);
    go->AddComponent<Recorder>();
    return go;
  }

  static eng::Rigidbody* Body(eng::GameObject* _go) { return _go->GetComponent<eng::Rigidbody>(); }
  static Recorder* Reports(eng::GameObject* _go) { return _go->GetComponent<Recorder>(); }
};

}  // namespace physics_test
