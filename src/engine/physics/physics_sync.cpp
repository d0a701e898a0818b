// The scene brought into Bullet: which collider goes into which body, the shapes, the bodies'
// settings and the poses moved by code, all reconciled with the registered components (the
// joints, last of each reconcile, are in physics_joints.cpp).
#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/time/time.h"

namespace eng {
namespace {

constexpr float MIN_EXTENT = 1e-4f;
constexpr float DEFAULT_MARGIN = 0.04f;

BodySettings SettingsOf(const Rigidbody& _rb, float _dt) {
  return {_rb.mass, _rb.isKinematic, _rb.useGravity, _rb.drag, _rb.angularDrag, _rb.constraints, _rb.collisionDetection, _dt};
}

uint32_t ChainChanges(const Transform* _from, const Transform* _frame) {
  uint32_t sum = 0;
  for (const Transform* t = _from; t && t != _frame; t = t->GetParent()) sum += t->LocalChanges();
  return sum;
}

std::unique_ptr<btCollisionShape> MakeShape(const ChildKey& _k) {
  switch (_k.kind) {
    case ShapeKind::BOX: {
      auto box = std::make_unique<btBoxShape>(ToBt(_k.halfExtents));
      // Bullet's margin lies inside the box; thin walls need a thinner one.
      float smallest = std::min(_k.halfExtents.x, std::min(_k.halfExtents.y, _k.halfExtents.z));
      box->setMargin(std::min(DEFAULT_MARGIN, 0.5f * smallest));
      return box;
    }
    case ShapeKind::SPHERE: return std::make_unique<btSphereShape>(_k.radius);
    case ShapeKind::CAPSULE: {
      float h = 2.0f * _k.halfCylinder;
      if (_k.axis == Axis::X) return std::make_unique<btCapsuleShapeX>(_k.radius, h);
      if (_k.axis == Axis::Z) return std::make_unique<btCapsuleShapeZ>(_k.radius, h);
      return std::make_unique<btCapsuleShape>(_k.radius, h);
    }
  }
  return nullptr;
}

// The radius of the largest sphere inside the shape: what a continuous sweep may use.
float InnerRadius(const ChildKey& _k) {
  if (_k.kind == ShapeKind::BOX) return std::min(_k.halfExtents.x, std::min(_k.halfExtents.y, _k.halfExtents.z));
  return _k.radius;
}

// Drag as the game tunes it (speed x 1 / (1 + drag dt) per step) as Bullet damping ((1 - d)^dt).
float DragToDamping(float _drag, float _dt) {
  if (!(_drag > 0.0f) || !(_dt > 0.0f)) return 0.0f;
  float perStep = 1.0f / (1.0f + _drag * _dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / _dt), 0.0f, 1.0f);
}

bool warnedMass = false;
bool warnedShape = false;
bool warnedContinuous = false;

}  // namespace

// ---- joining and leaving ------------------------------------------------------------------------

template <typename T>
void PhysicsWorld::Impl::Join(PhysicsWorld* _self, T* _component, std::vector<T*>& _registered) {
  assert(_component && !_component->physicsWorld);
  _component->physicsWorld = _self;
  _registered.push_back(_component);
  structureDirty = true;
}

template <typename T, typename Map, typename Drop>
void PhysicsWorld::Impl::Leave([[maybe_unused]] PhysicsWorld* _self, T* _component, std::vector<T*>& _registered,
                               Map& _records, Drop&& _drop) {
  assert(_component && _component->physicsWorld == _self);
  _component->physicsWorld = nullptr;
  std::erase(_registered, _component);
  structureDirty = true;
  auto it = _records.find(_component);
  if (it == _records.end()) return;
  _drop(it->second);
  _records.erase(it);
}

// Colliders, bodies and joints join and leave the same way: into the registration order the
// world is built in, and out with whatever Bullet object stands for them, at once.
void PhysicsWorld::Register(Collider* _c) { impl->Join(this, _c, impl->colliders); }
void PhysicsWorld::Register(Rigidbody* _b) { impl->Join(this, _b, impl->bodies); }
void PhysicsWorld::Register(Joint* _j) { impl->Join(this, _j, impl->joints); }

void PhysicsWorld::Unregister(Collider* _c) {
  // A lone collider goes now; one inside a body leaves that body's shape on the next reconcile
  // (its compound child holds a Ref, so nothing reaches the freed component meanwhile).
  impl->Leave(this, _c, impl->colliders, impl->loneRecords, [this](Record* _r) { impl->DeleteRecord(_r); });
}

void PhysicsWorld::Unregister(Rigidbody* _b) {
  impl->Leave(this, _b, impl->bodies, impl->bodyRecords, [this](Record* _r) { impl->DeleteRecord(_r); });
}

void PhysicsWorld::Unregister(Joint* _j) {
  impl->Leave(this, _j, impl->joints, impl->jointRecords, [this](Impl::JointRecord& _jr) {
    if (_jr.constraint) impl->world.removeConstraint(_jr.constraint.get());
  });
}

// ---- building -------------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::OwnerOf(const Collider* _c, PhysicsWorld* _self) const {
  for (Transform* t = _c->transform; t; t = t->GetParent())
    if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
      if (rb->physicsWorld == _self) return rb;
  return nullptr;
}

// The collider's shape in the frame of `_frame` (its own object or the body's): scale folded
// into the dimensions. Local matrices only, so a body written back by the step does not make
// its children look moved through rounding.
ChildKey PhysicsWorld::Impl::MakeChild(Collider* _c, const Transform* _frame) {
  bool own = _c->transform == _frame;
  glm::mat4 m = glm::scale(glm::mat4(1.0f), _frame->GetLossyScale());
  if (!own) {
    glm::mat4 chain(1.0f);
    for (const Transform* t = _c->transform; t && t != _frame; t = t->GetParent()) {
      glm::mat4 local = glm::translate(glm::mat4(1.0f), t->GetLocalPosition()) *
                        glm::mat4_cast(t->GetLocalRotation()) * glm::scale(glm::mat4(1.0f), t->GetLocalScale());
      chain = local * chain;
    }
    m = m * chain;
  }
  ShapeDesc d = _c->Describe();
  ChildKey k;
  k.collider = _c;
  k.source = _c;
  k.desc = d;
  k.isTrigger = _c->isTrigger;
  k.frameScale = _frame->GetLossyScale();
  k.chainChanges = own ? 0u : ChainChanges(_c->transform, _frame);
  k.kind = d.kind;
  k.axis = d.axis;
  k.material = _c->material;
  k.layer = std::clamp(_c->gameObject->layer, 0, Layers::COUNT - 1);
  glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
  bool sane = Finite(s) && Finite(d.center) && Finite(d.size) && std::isfinite(d.radius) && std::isfinite(d.height);
  if (!sane) {
    if (!warnedShape) Log::Warning("PHYSICS", "collider on '{}' has a non-finite size or scale; using a tiny one", _c->gameObject->name);
    warnedShape = true;
    s = glm::vec3(1.0f);
    d = ShapeDesc{d.kind, glm::vec3(0.0f), glm::vec3(MIN_EXTENT), MIN_EXTENT, MIN_EXTENT, d.axis};
  }
  if (own) {
    k.localPosition = d.center * s;
  } else {
    glm::vec3 safeS = glm::max(s, glm::vec3(1e-12f));
    glm::mat3 basis(glm::vec3(m[0]) / safeS.x, glm::vec3(m[1]) / safeS.y, glm::vec3(m[2]) / safeS.z);
    k.localRotation = glm::normalize(glm::quat_cast(basis));
    k.localPosition = glm::vec3(m * glm::vec4(d.center, 1.0f));
  }
  switch (d.kind) {
    case ShapeKind::BOX: k.halfExtents = glm::max(0.5f * glm::abs(d.size) * s, glm::vec3(MIN_EXTENT)); break;
    case ShapeKind::SPHERE: k.radius = std::max(std::abs(d.radius) * std::max(s.x, std::max(s.y, s.z)), MIN_EXTENT); break;
    case ShapeKind::CAPSULE: {
      int a = static_cast<int>(d.axis);
      float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      k.radius = std::max(std::abs(d.radius) * across, MIN_EXTENT);
      k.halfCylinder = std::max(0.5f * std::abs(d.height) * s[a] - k.radius, 0.0f);
      break;
    }
  }
  return k;
}

// Whether MakeChild would give `_k` again: the collider's fields, its layer and the scales and
// local poses it was folded from are as they were. `_triggerFlipped` is set when the collider
// became or stopped being a trigger, which moves it to another record.
bool PhysicsWorld::Impl::ChildCurrent(const ChildKey& _k, const Transform* _frame, bool& _triggerFlipped) {
  const Collider* c = _k.source;
  if (c->isTrigger != _k.isTrigger) {
    _triggerFlipped = true;
    return false;
  }
  return c->Describe() == _k.desc && c->material == _k.material &&
         std::clamp(c->gameObject->layer, 0, Layers::COUNT - 1) == _k.layer && _frame->GetLossyScale() == _k.frameScale &&
         (c->transform == _frame || ChainChanges(c->transform, _frame) == _k.chainChanges);
}

void PhysicsWorld::Impl::AddToWorld(Record& _r) {
  assert(!_r.inWorld);
  world.addRigidBody(_r.body.get(), _r.group, _r.mask);
  _r.inWorld = true;
  aabbsStale = true;
  castListsStale = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(Record& _r) {
  if (!_r.inWorld) return;
  world.removeRigidBody(_r.body.get());
  _r.inWorld = false;
  aabbsStale = true;
  castListsStale = true;
}

void PhysicsWorld::Impl::RebuildShape(Record& _r, std::vector<ChildKey>&& _children) {
  auto oldCompound = std::move(_r.compound);
  auto oldShapes = std::move(_r.shapes);
  _r.children = std::move(_children);
  _r.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(_r.children.size()));
  for (const ChildKey& k : _r.children) {
    _r.shapes.push_back(MakeShape(k));
    _r.compound->addChildShape(ToBt(k.localPosition, k.localRotation), _r.shapes.back().get());
  }
  if (_r.children.empty())
    _r.body->setCollisionShape(&emptyShape);  // an empty compound has an unbounded box
  else if (IsPlain(_r))
    _r.body->setCollisionShape(_r.shapes[0].get());  // continuous sweeps need a convex shape; cheaper too
  else
    _r.body->setCollisionShape(_r.compound.get());
  _r.builtMass = -1.0f;  // inertia depends on the shape
}

void PhysicsWorld::Impl::ApplyMass(Record& _r, float _mass) {
  btVector3 inertia(0, 0, 0);
  if (_r.kind == BodyKind::DYNAMIC) {
    if (IsPlain(_r))
      _r.shapes[0]->calculateLocalInertia(_mass, inertia);
    else if (!_r.children.empty())
      _r.compound->calculateLocalInertia(_mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.4f * _mass * 0.25f);  // a body without colliders spins like a small ball
    _r.body->setMassProps(_mass, inertia);
  } else {
    _r.body->setMassProps(0.0f, inertia);
  }
  _r.body->updateInertiaTensor();
  _r.builtMass = _r.kind == BodyKind::DYNAMIC ? _mass : 0.0f;
}

void PhysicsWorld::Impl::SetKindFlags(Record& _r) {
  int flags = _r.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (_r.kind == BodyKind::STATIC) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (_r.kind == BodyKind::KINEMATIC) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (_r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  _r.body->setCollisionFlags(flags);
  if (_r.kind == BodyKind::KINEMATIC) {
    _r.body->forceActivationState(DISABLE_DEACTIVATION);
  } else if (_r.kind == BodyKind::DYNAMIC) {
    _r.body->forceActivationState(ACTIVE_TAG);
    _r.body->activate(true);
  }
}

Record& PhysicsWorld::Impl::NewRecord(Transform* _t) {
  records.push_back(std::make_unique<Record>());
  Record& r = *records.back();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape);
  r.body = std::make_unique<btRigidBody>(info);
  r.body->setUserPointer(&r);
  r.xf = _t;
  r.lastPosition = _t->GetPosition();
  r.lastRotation = _t->GetRotation();
  r.body->setWorldTransform(ToBt(r.lastPosition, r.lastRotation));
  r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
  return r;
}

void PhysicsWorld::Impl::DeleteRecord(Record* _r) {
  RemoveJointsOf(_r);
  RemoveFromWorld(*_r);
  std::erase(writeOrder, _r);
  std::erase_if(records, [_r](auto& u) { return u.get() == _r; });
}

int PhysicsWorld::Impl::Depth(const Transform* _t) {
  int d = 0;
  for (const Transform* p = _t->GetParent(); p; p = p->GetParent()) ++d;
  return d;
}

// Remakes the children of records whose colliders changed since they were made. False when a
// collider became or stopped being a trigger: only a full reconcile can move it.
bool PhysicsWorld::Impl::RefreshChildren() {
  bool flipped = false;
  for (auto& up : records) {
    Record& r = *up;
    r.childrenFresh = false;
    const Transform* frame = r.xf;
    for (const ChildKey& k : r.children)
      if (!ChildCurrent(k, frame, flipped)) {
        r.childrenFresh = true;
        break;
      }
    if (flipped) return false;
    if (!r.childrenFresh) continue;
    r.wantChildren.clear();
    for (const ChildKey& k : r.children) r.wantChildren.push_back(MakeChild(k.source, frame));
  }
  return true;
}

void PhysicsWorld::Impl::Reconcile(PhysicsWorld* _self) {
  bool full = structureDirty || hierarchySeen != Transform::HierarchyChanges() || layersSeen != Layers::MatrixChanges();
  if (!full) full = !RefreshChildren();
  structureDirty = false;
  hierarchySeen = Transform::HierarchyChanges();
  layersSeen = Layers::MatrixChanges();
  reconciledFrame = Time::frameCount;
  if (full) Regroup(_self);
  // 3. Shapes, kinds, filters and settings; anything Bullet caches per broadphase entry needs
  //    the body taken out and put back.
  for (auto& up : records) {
    Record& r = *up;
    if (!r.childrenFresh) r.wantChildren.clear();
    const std::vector<ChildKey>& children = r.childrenFresh ? r.wantChildren : r.children;
    Rigidbody* rb = r.bodyComponent;
    BodyKind kind = r.wantKind;
    bool trigger = r.wantTrigger;
    const void* owner = r.wantOwner;
    if (rb) {
      kind = rb->isKinematic ? BodyKind::KINEMATIC : BodyKind::DYNAMIC;
      trigger = false;
      owner = rb;
    }
    int group = r.group, mask = r.mask;
    if (full || r.childrenFresh || (children.empty() && r.xf->gameObject->layer != r.emptyLayer)) {
      group = 0;
      mask = 0;
      for (const ChildKey& k : children) {
        group |= 1 << k.layer;
        mask |= static_cast<int>(Layers::CollisionMask(k.layer));
      }
      if (children.empty()) {
        int layer = std::clamp(r.xf->gameObject->layer, 0, Layers::COUNT - 1);
        group = 1 << layer;
        mask = static_cast<int>(Layers::CollisionMask(layer));
        r.emptyLayer = layer;
      }
    }
    bool shapeChanged = (r.childrenFresh && children != r.children) || !r.compound;
    bool kindChanged = kind != r.kind || trigger != r.trigger || owner != r.owner || !r.inWorld;
    bool filterChanged = group != r.group || mask != r.mask;
    if (shapeChanged || kindChanged || filterChanged) {
      if (kind != r.kind) writeOrderStale = true;
      RemoveFromWorld(r);
      if (kind != r.kind && rb) {
        if (kind == BodyKind::KINEMATIC) {
          // From now on only code moves it: no leftover motion from the last step.
          r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
        } else {
          // A kinematic body let go keeps the motion code gave it.
          r.body->setLinearVelocity(ToBt(rb->velocity));
          r.body->setAngularVelocity(ToBt(rb->angularVelocity));
        }
      }
      r.kind = kind;
      r.trigger = trigger;
      r.owner = owner;
      r.group = group;
      r.mask = mask;
      if (shapeChanged) RebuildShape(r, std::vector<ChildKey>(children));
      SetKindFlags(r);
      if (rb) ApplySettings(r, *rb);
      AddToWorld(r);
    } else if (rb && (full || !(SettingsOf(*rb, dt) == r.settings))) {
      ApplySettings(r, *rb);
    }
    r.childrenFresh = false;
    if (full) r.depth = Depth(r.xf);
  }
  if (full) writeOrderStale = true;
  if (writeOrderStale) {
    writeOrder.clear();
    for (auto& up : records)
      if (up->kind == BodyKind::DYNAMIC && up->bodyComponent) writeOrder.push_back(up.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(), [](Record* _a, Record* _b) { return _a->depth < _b->depth; });
    writeOrderStale = false;
  }
  // 4. Poses moved by code.
  for (auto& up : records) PushPose(*up);
  // 5. Joints.
  for (Joint* j : joints) ReconcileJoint(j);
  NotePosesSynced();
}

// Which collider goes where, from scratch: every collider's shape is made again and records
// nobody wants any more go.
void PhysicsWorld::Impl::Regroup(PhysicsWorld* _self) {
  // 1. Which collider goes where.
  for (auto& r : records) {
    r->wanted = false;
    r->wantChildren.clear();
    r->childrenFresh = true;
  }
  for (Rigidbody* rb : bodies) {
    Record*& r = bodyRecords[rb];
    if (!r) {
      r = &NewRecord(rb->transform);
      r->childrenFresh = true;
      r->rigidbody = rb;
      r->bodyComponent = rb;
      r->owner = rb;
      r->kind = rb->isKinematic ? BodyKind::KINEMATIC : BodyKind::DYNAMIC;
      r->body->setLinearVelocity(ToBt(rb->velocity));
      r->body->setAngularVelocity(ToBt(rb->angularVelocity));
    }
    r->wanted = true;
  }
  for (Collider* c : colliders) {
    Rigidbody* owner = OwnerOf(c, _self);
    if (owner && !c->isTrigger) {
      bodyRecords[owner]->wantChildren.push_back(MakeChild(c, owner->transform));
      continue;
    }
    Record*& r = loneRecords[c];
    if (!r) {
      r = &NewRecord(c->transform);
      r->childrenFresh = true;
      r->lone = c;
    }
    r->wanted = true;
    r->rider = owner;
    r->riding = owner != nullptr;
    r->wantOwner = owner;
    r->wantTrigger = c->isTrigger;
    r->wantKind = owner ? BodyKind::KINEMATIC : BodyKind::STATIC;
    r->wantChildren.push_back(MakeChild(c, c->transform));
  }
  // 2. Records nobody wants any more (the collider joined a body, left one, ...).
  //    In record order: Bullet reorders its object list on removal, and runs must match.
  std::vector<Record*> unwanted;
  for (auto& up : records)
    if (!up->wanted) unwanted.push_back(up.get());
  for (Record* r : unwanted) {
    std::erase_if(loneRecords, [r](const auto& _e) { return _e.second == r; });
    std::erase_if(bodyRecords, [r](const auto& _e) { return _e.second == r; });
    DeleteRecord(r);
  }
}

void PhysicsWorld::Impl::ApplySettings(Record& _r, Rigidbody& _rb) {
  _r.settings = SettingsOf(_rb, dt);
  float mass = FiniteOr(_rb.mass, 1.0f);
  if (!(mass > 0.0f)) {
    if (!warnedMass) Log::Warning("PHYSICS", "rigid body '{}' has mass {}; using 1e-3", _rb.gameObject->name, _rb.mass);
    warnedMass = true;
    mass = 1e-3f;
  }
  float wantMass = _r.kind == BodyKind::DYNAMIC ? mass : 0.0f;
  if (wantMass != _r.builtMass) ApplyMass(_r, mass);
  btRigidBody& b = *_r.body;
  int flags = b.getFlags();
  if (_rb.useGravity) {
    b.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    if (_r.kind == BodyKind::DYNAMIC) b.setGravity(ToBt(gravity));
  } else {
    b.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  glm::vec3 drags(FiniteOr(_rb.drag, 0.0f), FiniteOr(_rb.angularDrag, 0.0f), dt);
  if (drags != _r.appliedDrag) {
    b.setDamping(DragToDamping(drags.x, dt), DragToDamping(drags.y, dt));
    _r.appliedDrag = drags;
  }
  uint32_t c = _rb.constraints;
  using namespace Freeze;
  b.setLinearFactor(btVector3(c & POSITION_X ? 0 : 1, c & POSITION_Y ? 0 : 1, c & POSITION_Z ? 0 : 1));
  b.setAngularFactor(btVector3(c & ROTATION_X ? 0 : 1, c & ROTATION_Y ? 0 : 1, c & ROTATION_Z ? 0 : 1));
  bool continuous = _rb.collisionDetection == CollisionDetection::CONTINUOUS;
  if (continuous && !IsPlain(_r) && !_r.children.empty() && !warnedContinuous) {
    warnedContinuous = true;
    Log::Warning("PHYSICS", "'{}': continuous detection needs one collider centred on the body; it runs discrete",
                 _rb.gameObject->name);
  }
  if (continuous && IsPlain(_r)) {
    float inner = InnerRadius(_r.children[0]);
    for (const ChildKey& k : _r.children) inner = std::min(inner, InnerRadius(k));
    // Sweep once a step moves it by more than half its thickness.
    b.setCcdMotionThreshold(0.5f * inner);
    b.setCcdSweptSphereRadius(0.9f * inner);
  } else {
    b.setCcdMotionThreshold(0.0f);
    b.setCcdSweptSphereRadius(0.0f);
  }
}

void PhysicsWorld::Impl::PushPose(Record& _r, bool _evenUntouchable) {
  Transform* t = _r.xf;
  Rigidbody* rb = _r.bodyComponent;
  const bool pending = rb && (rb->pendingPosition || rb->pendingRotation);
  if (!pending && _r.poseSeen && t->WorldChanges() == _r.seenChanges) return;
  if (Untouchable(_r) && !_evenUntouchable && !pending) return;
  glm::vec3 p = t->GetPosition();
  glm::quat q = t->GetRotation();
  bool sweep = false;
  if (rb && (rb->pendingPosition || rb->pendingRotation)) {
    if (rb->pendingPosition) p = *rb->pendingPosition;
    if (rb->pendingRotation) q = glm::normalize(*rb->pendingRotation);
    rb->pendingPosition.reset();
    rb->pendingRotation.reset();
    t->SetPosition(p);
    t->SetRotation(q);
    sweep = _r.kind == BodyKind::KINEMATIC;
  } else if (p == _r.lastPosition && q == _r.lastRotation) {
    Seen(_r);
    return;
  }
  if (!Finite(p) || !std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
    Log::Warning("PHYSICS", "'{}' was moved to a non-finite pose; it stays where it was", t->gameObject->name);
    t->SetPosition(_r.lastPosition);
    t->SetRotation(_r.lastRotation);
    _r.writtenBack = false;
    Seen(_r);
    return;
  }
  _r.body->setWorldTransform(ToBt(p, q));
  // A sweep keeps the previous pose, from which Bullet derives the kinematic body's velocity;
  // anything else is a teleport.
  if (!sweep) _r.body->setInterpolationWorldTransform(_r.body->getWorldTransform());
  if (_r.kind == BodyKind::DYNAMIC) _r.body->activate(true);
  _r.lastPosition = t->GetPosition();
  _r.lastRotation = t->GetRotation();
  _r.aabbStale = true;
  aabbsStale = true;
  if (_r.kind == BodyKind::STATIC) stillAabbsStale = true;
  _r.writtenBack = false;
  Seen(_r);
}

void PhysicsWorld::Impl::SyncForQuery(PhysicsWorld* _self) {
  if (structureDirty || reconciledFrame != Time::frameCount) {
    Reconcile(_self);
  } else if (Transform::AnyChanges() != syncedTransformChanges || Rigidbody::moveRequests != syncedMoveRequests) {
    for (auto& up : records) PushPose(*up);
    NotePosesSynced();
  }
}

// Nothing moved since: the next burst of casts need not look at any pose.
void PhysicsWorld::Impl::NotePosesSynced() {
  syncedTransformChanges = Transform::AnyChanges();
  syncedMoveRequests = Rigidbody::moveRequests;
}

// Only the bounds that can have changed: what code moved, and the dynamic bodies the last
// step moved (a sleeping one did not move). Statics stay as they were, which is most of an arena.
// Casts that meet only still colliders need only theirs.
void PhysicsWorld::Impl::UpdateAabbsIfStale(bool _moving) {
  if (!aabbsStale) return;
  if (!_moving) {
    if (!stillAabbsStale) return;
    for (auto& up : records) {
      Record& r = *up;
      if (r.kind != BodyKind::STATIC || !r.aabbStale) continue;
      if (r.inWorld) world.updateSingleAabb(r.body.get());
      r.aabbStale = false;
    }
    stillAabbsStale = false;
    return;
  }
  for (auto& up : records) {
    Record& r = *up;
    if (r.inWorld && (r.aabbStale || (steppedSinceAabbs && r.kind == BodyKind::DYNAMIC && r.body->isActive())))
      world.updateSingleAabb(r.body.get());
    r.aabbStale = false;
  }
  steppedSinceAabbs = false;
  stillAabbsStale = false;
  aabbsStale = false;
}

}  // namespace eng
