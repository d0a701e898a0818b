// The Bullet world behind PhysicsWorld and what is asked of it as a whole. How the scene gets into
// it, how it steps and how it is queried are in physics_sync.cpp, physics_step.cpp and
// physics_queries.cpp (their shared records in physics_world_impl.h).
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world_impl.h"

namespace eng {

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(BoxFaceAlgorithm));
  return info;
}

PhysicsWorld::Impl::Impl() {
  boxFace.RegisterWith(dispatcher);
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Bullet reads this hook globally; every physics world installs the same function.
  gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [joint, jr] : jointRecords)
    if (jr.constraint) world.removeConstraint(jr.constraint.get());
  jointRecords.clear();
  for (auto& r : records)
    if (r->inWorld) world.removeRigidBody(r->body.get());
  records.clear();
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us (a world torn down in another order) must not call back.
  for (Collider* c : impl->colliders) c->physicsWorld = nullptr;
  for (Rigidbody* b : impl->bodies) b->physicsWorld = nullptr;
  for (Joint* j : impl->joints) j->physicsWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() { return World::Exists() ? World::Current().GetSystem<PhysicsWorld>() : nullptr; }

glm::vec3 PhysicsWorld::GetGravity() const { return impl->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& _gravity) {
  if (!Finite(_gravity)) {
    Log::Warning("PHYSICS", "non-finite gravity ignored");
    return;
  }
  impl->gravity = _gravity;
  impl->world.setGravity(ToBt(_gravity));
  for (auto& r : impl->records)
    if (Rigidbody* rb = r->rigidbody.Get())
      if (rb->useGravity && r->kind == BodyKind::DYNAMIC) {
        r->body->setGravity(ToBt(_gravity));
        r->body->activate(true);
      }
}

size_t PhysicsWorld::SimulatedObjectCount() const {
  return static_cast<size_t>(impl->world.getNumCollisionObjects());
}

bool PhysicsWorld::IsSleeping(const Rigidbody* _b) const {
  auto it = impl->bodyRecords.find(_b);
  if (it == impl->bodyRecords.end()) return false;
  return it->second->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
