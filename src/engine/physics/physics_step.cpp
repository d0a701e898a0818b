// The step: what code asked of the bodies goes in, Bullet advances once, the poses come back out
// and the step's new contacts and trigger entries are reported (the order is in physics_world.h).
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace eng {
namespace {

// Bullet keeps contact points a little apart (up to its breaking threshold, and predictive ones
// for continuous bodies much further); only points this close count as touching.
constexpr float TOUCH_DISTANCE = 0.01f;

bool SameTransform(const btTransform& _a, const btTransform& _b) {
  for (int i = 0; i < 3; ++i)
    if (_a.getBasis()[i].x() != _b.getBasis()[i].x() || _a.getBasis()[i].y() != _b.getBasis()[i].y() ||
        _a.getBasis()[i].z() != _b.getBasis()[i].z())
      return false;
  return _a.getOrigin().x() == _b.getOrigin().x() && _a.getOrigin().y() == _b.getOrigin().y() &&
         _a.getOrigin().z() == _b.getOrigin().z();
}

bool ShouldPair(const Record& _a, const Record& _b) {
  if (_a.owner && _a.owner == _b.owner) return false;
  // A body without colliders meets nothing; paired, Bullet would keep an empty manifold for it
  // and a kinematic one would wake whatever it overlaps every step.
  if (_a.children.empty() || _b.children.empty()) return false;
  bool aBody = _a.kind != BodyKind::STATIC, bBody = _b.kind != BodyKind::STATIC;
  // Triggers report whatever body enters them; solid contacts need something that can move.
  if (_a.trigger || _b.trigger) return aBody || bBody;
  return _a.kind == BodyKind::DYNAMIC || _b.kind == BodyKind::DYNAMIC;
}

bool Alive(const Collider* _c) {
  return _c && !_c->IsDestroying() && !_c->gameObject->IsDestroying() && _c->InSimulation() &&
         _c->gameObject->ActiveInHierarchy();
}
bool NotDestroyed(const Collider* _c) {
  return _c && !_c->IsDestroying() && !_c->gameObject->IsDestroying();
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* _p0, btBroadphaseProxy* _p1) const {
  if (!(_p0->m_collisionFilterGroup & _p1->m_collisionFilterMask) ||
      !(_p1->m_collisionFilterGroup & _p0->m_collisionFilterMask))
    return false;
  Record* a = RecordOf(static_cast<btCollisionObject*>(_p0->m_clientObject));
  Record* b = RecordOf(static_cast<btCollisionObject*>(_p1->m_clientObject));
  return a && b && ShouldPair(*a, *b);
}

// Friction and bounciness of each new contact point from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& _cp, const btCollisionObjectWrapper* _w0, int, int _index0,
                      const btCollisionObjectWrapper* _w1, int, int _index1) {
  Record* a = RecordOf(_w0->getCollisionObject());
  Record* b = RecordOf(_w1->getCollisionObject());
  if (!a || !b || a->children.empty() || b->children.empty()) return false;
  auto child = [](Record* _r, int _i) -> const ChildKey& {
    if (_i < 0 || static_cast<size_t>(_i) >= _r->children.size()) _i = 0;
    return _r->children[static_cast<size_t>(_i)];
  };
  const SurfaceMaterial& ma = child(a, _index0).material;
  const SurfaceMaterial& mb = child(b, _index1).material;
  _cp.m_combinedFriction = SurfaceMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  _cp.m_combinedRestitution =
      SurfaceMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

void PhysicsWorld::FixedStep(float _dt) {
  if (!(_dt > 0.0f) || !std::isfinite(_dt)) return;
  impl->dt = _dt;
  impl->Reconcile(this);
  impl->PushMotion();
  impl->world.stepSimulation(_dt, 0, _dt);
  impl->aabbsStale = true;  // Bullet refreshes them at the start of the next step, not after this one
  impl->steppedSinceAabbs = true;
  impl->WriteBack();
  std::vector<Impl::Report> reports = impl->GatherReports();
  for (const Impl::Report& r : reports) {
    Impl::DeliverSide(r, true);
    Impl::DeliverSide(r, false);
  }
}

void PhysicsWorld::Impl::PushMotion() {
  for (auto& up : records) {
    Record& r = *up;
    Rigidbody* rb = r.bodyComponent;
    if (!rb) continue;
    btRigidBody& b = *r.body;
    if (r.kind == BodyKind::DYNAMIC) {
      if (rb->velocityDirty) {
        b.setLinearVelocity(ToBt(rb->velocity));
        b.setAngularVelocity(ToBt(rb->angularVelocity));
        b.activate(true);
      }
      if (rb->pendingForce != glm::vec3(0.0f)) {
        b.applyCentralForce(ToBt(rb->pendingForce));
        b.activate(true);
      }
      if (rb->sleepRequested) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setActivationState(ISLAND_SLEEPING);
      }
      if (rb->wakeRequested) b.activate(true);
    }
    rb->pendingForce = glm::vec3(0.0f);
    rb->sleepRequested = rb->wakeRequested = false;
    r.velocityBeforeStep = ToGlm(b.getLinearVelocity());
    // Only reports read it: a body without colliders has none, unless a trigger rides on it.
    if (r.kind == BodyKind::KINEMATIC && !Untouchable(r)) KinematicVelocity(r);
  }
  for (auto& up : records)
    if (up->riding)
      if (Rigidbody* rider = up->rider.Get()) {
        auto it = bodyRecords.find(rider);
        if (it == bodyRecords.end()) continue;
        if (Untouchable(*it->second)) KinematicVelocity(*it->second);
        up->velocityBeforeStep = it->second->velocityBeforeStep;
      }
}

// Bullet works this out from the sweep during the step; read it now for the reports.
void PhysicsWorld::Impl::KinematicVelocity(Record& _r) {
  btVector3 lin, ang;
  btTransformUtil::calculateVelocity(_r.body->getInterpolationWorldTransform(), _r.body->getWorldTransform(), dt, lin, ang);
  _r.velocityBeforeStep = ToGlm(lin);
}

void PhysicsWorld::Impl::WriteBack() {
  for (Record* r : writeOrder) {
    Transform* t = r->xf;
    const btTransform& w = r->body->getWorldTransform();
    // Neither the step (a sleeping body) nor anything else moved it since the last write-back.
    if (r->writtenBack && r->poseSeen && t->WorldChanges() == r->seenChanges && SameTransform(w, r->writtenPose))
      continue;
    glm::vec3 p = ToGlm(w.getOrigin());
    glm::quat q = ToGlm(w.getRotation());
    if (p != r->lastPosition || q != r->lastRotation) {
      t->SetPosition(p);
      t->SetRotation(q);
    }
    r->lastPosition = t->GetPosition();
    r->lastRotation = t->GetRotation();
    r->writtenPose = w;
    r->writtenBack = true;
    Seen(*r);
  }
  for (auto& up : records)
    if (Rigidbody* rb = up->bodyComponent) {
      rb->velocity = rb->Masked(ToGlm(up->body->getLinearVelocity()), false);
      rb->angularVelocity = rb->Masked(ToGlm(up->body->getAngularVelocity()), true);
      rb->velocityDirty = false;
    }
}

std::vector<PhysicsWorld::Impl::Report> PhysicsWorld::Impl::GatherReports() {
  std::vector<Report> reports;
  touchingNow.clear();
  reportOfPair.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    Record* ra = RecordOf(m->getBody0());
    Record* rb = RecordOf(m->getBody1());
    if (!ra || !rb) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // A predictive point of a continuous body that the solver pushed on is a touch as well:
      // the two met within the step, though the push kept them short of each other.
      if (pt.getDistance() > TOUCH_DISTANCE && !(pt.getAppliedImpulse() > 0.0f)) continue;
      Collider* ca = ra->ColliderAt(pt.m_index0);
      Collider* cb = rb->ColliderAt(pt.m_index1);
      if (!Alive(ca) || !Alive(cb)) continue;
      bool swap = KeyOf(ca) > KeyOf(cb);
      auto key = swap ? std::make_pair(KeyOf(cb), KeyOf(ca)) : std::make_pair(KeyOf(ca), KeyOf(cb));
      bool isNew = !std::binary_search(touching.begin(), touching.end(), key);
      touchingNow.push_back(key);
      if (!isNew) continue;
      auto found = std::find_if(reportOfPair.begin(), reportOfPair.end(), [&](const auto& _e) { return _e.first == key; });
      Report* rep;
      if (found == reportOfPair.end()) {
        reportOfPair.emplace_back(key, reports.size());
        reports.push_back({});
        rep = &reports.back();
        rep->a = ca;
        rep->b = cb;
        rep->bodyA = ra->AttachedBody();
        rep->bodyB = rb->AttachedBody();
        rep->velocityA = ra->velocityBeforeStep;
        rep->velocityB = rb->velocityBeforeStep;
        rep->trigger = ra->trigger || rb->trigger;
      } else {
        rep = &reports[found->second];
      }
      ContactPoint cp;
      cp.point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
      cp.normal = ToGlm(pt.m_normalWorldOnB);  // from b towards a
      cp.separation = pt.getDistance();
      if (rep->a.Get() != ca) cp.normal = -cp.normal;
      cp.thisCollider = rep->a.Get();
      cp.otherCollider = rep->b.Get();
      rep->contacts.push_back(cp);
    }
  }
  std::sort(touchingNow.begin(), touchingNow.end());
  touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
  touching.swap(touchingNow);
  return reports;
}

// A contact the step found reaches both sides, even when the first side's handler disables a
// collider (a knocked skittle drops its idle one): that takes effect from the next step. Only
// a destroyed object is never reported or named.
void PhysicsWorld::Impl::DeliverSide(const Report& _r, bool _sideA) {
  const Ref<Collider>& selfRef = _sideA ? _r.a : _r.b;
  const Ref<Collider>& otherRef = _sideA ? _r.b : _r.a;
  Collider* self = selfRef.Get();
  Collider* other = otherRef.Get();
  if (!NotDestroyed(self) || !NotDestroyed(other)) return;
  Rigidbody* selfBody = (_sideA ? _r.bodyA : _r.bodyB).Get();
  std::vector<GameObject*> targets{self->gameObject};
  if (selfBody && selfBody->gameObject != self->gameObject) targets.push_back(selfBody->gameObject);
  Collision collision;
  if (!_r.trigger) {
    collision.collider = other;
    collision.rigidbody = (_sideA ? _r.bodyB : _r.bodyA).Get();
    collision.gameObject = other->gameObject;
    collision.transform = other->transform;
    collision.relativeVelocity = _sideA ? _r.velocityA - _r.velocityB : _r.velocityB - _r.velocityA;
    collision.contacts = _r.contacts;
    if (!_sideA)
      for (ContactPoint& cp : collision.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
  }
  for (GameObject* target : targets) {
    std::vector<Ref<Component>> components;
    for (auto& c : target->Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
      Component* c = ref.Get();
      // An earlier handler may have destroyed either side, or disabled this component.
      if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
      if (!NotDestroyed(selfRef.Get()) || !NotDestroyed(otherRef.Get())) return;
      if (_r.trigger)
        c->OnTriggerEnter(other);
      else
        c->OnCollisionEnter(collision);
    }
  }
}

}  // namespace eng
