// The physics scene over Bullet. The step order is written in physics_world.h.
//
// Every simulated thing is one Bullet rigid body holding a compound shape: a Rigidbody with the
// solid colliders on its object and below it, or a lone collider (a static one, or a trigger,
// which never joins a compound so it cannot push). A compound child's index is how a Bullet
// contact or ray result maps back to the collider that made it.
//
// The scene is the truth: before each step and each query the records are reconciled with the
// registered components (what belongs where, shapes, settings, poses moved by code), so no
// component ever has to tell us it changed, and no Bullet object outlives the component behind it.
// Reconciling is cheap when little changed: which collider belongs where is worked out again only
// after a component joined or left, a re-parenting or a change of the layer matrix; otherwise
// each shape is remade only when what it was made from differs, and each pose is read only when
// its transform's change count moved.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/row_solver.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace eng {
namespace {

// A cast starting this close to a surface counts as starting on it.
constexpr float SURFACE_SKIN = 1e-4f;
// Bullet keeps contact points a little apart (up to its breaking threshold, and predictive ones
// for continuous bodies much further); only points this close count as touching.
constexpr float TOUCH_DISTANCE = 0.01f;
constexpr float MIN_EXTENT = 1e-4f;
constexpr float DEFAULT_MARGIN = 0.04f;

btVector3 ToBt(const glm::vec3& _v) { return btVector3(_v.x, _v.y, _v.z); }
glm::vec3 ToGlm(const btVector3& _v) { return glm::vec3(_v.x(), _v.y(), _v.z()); }
btQuaternion ToBt(const glm::quat& _q) { return btQuaternion(_q.x, _q.y, _q.z, _q.w); }
glm::quat ToGlm(const btQuaternion& _q) { return glm::quat(_q.w(), _q.x(), _q.y(), _q.z()); }
btTransform ToBt(const glm::vec3& _p, const glm::quat& _q) { return btTransform(ToBt(_q), ToBt(_p)); }

uint64_t KeyOf(const Object* _o) { return (static_cast<uint64_t>(_o->Slot()) << 32) | _o->Generation(); }

bool Finite(const glm::vec3& _v) { return std::isfinite(_v.x) && std::isfinite(_v.y) && std::isfinite(_v.z); }

float FiniteOr(float _v, float _fallback) { return std::isfinite(_v) ? _v : _fallback; }

enum class BodyKind { STATIC, KINEMATIC, DYNAMIC };

// A Rigidbody's fields as last applied to its Bullet body (and the step they were worked out for).
struct BodySettings {
  float mass = 0.0f;
  bool isKinematic = false;
  bool useGravity = false;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  uint32_t constraints = 0;
  CollisionDetection collisionDetection = CollisionDetection::DISCRETE;
  float dt = 0.0f;
  bool operator==(const BodySettings&) const = default;
};

BodySettings SettingsOf(const Rigidbody& _rb, float _dt) {
  return {_rb.mass, _rb.isKinematic, _rb.useGravity, _rb.drag, _rb.angularDrag, _rb.constraints, _rb.collisionDetection, _dt};
}

uint32_t ChainChanges(const Transform* _from, const Transform* _frame) {
  uint32_t sum = 0;
  for (const Transform* t = _from; t && t != _frame; t = t->GetParent()) sum += t->LocalChanges();
  return sum;
}

bool SameTransform(const btTransform& _a, const btTransform& _b) {
  for (int i = 0; i < 3; ++i)
    if (_a.getBasis()[i].x() != _b.getBasis()[i].x() || _a.getBasis()[i].y() != _b.getBasis()[i].y() ||
        _a.getBasis()[i].z() != _b.getBasis()[i].z())
      return false;
  return _a.getOrigin().x() == _b.getOrigin().x() && _a.getOrigin().y() == _b.getOrigin().y() &&
         _a.getOrigin().z() == _b.getOrigin().z();
}

// One collider as built into a compound: its identity and everything the Bullet shape depends on.
struct ChildKey {
  Ref<Collider> collider;
  ShapeKind kind = ShapeKind::BOX;
  glm::vec3 halfExtents{0.0f};  // BOX, world units
  float radius = 0.0f;          // SPHERE, CAPSULE
  float halfCylinder = 0.0f;    // CAPSULE: half the straight part
  Axis axis = Axis::Y;
  glm::vec3 localPosition{0.0f};  // in the body's frame
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  SurfaceMaterial material;
  int layer = 0;
  // What it was made from, to tell cheaply whether it must be made again. `source` is followed
  // only while no component has left since it was made.
  Collider* source = nullptr;
  ShapeDesc desc;
  bool isTrigger = false;
  glm::vec3 frameScale{1.0f};
  uint32_t chainChanges = 0;  // local changes of the transforms from the collider up to the frame
  bool operator==(const ChildKey& _o) const {
    return collider == _o.collider && kind == _o.kind && halfExtents == _o.halfExtents && radius == _o.radius &&
           halfCylinder == _o.halfCylinder && axis == _o.axis && localPosition == _o.localPosition &&
           localRotation == _o.localRotation && material == _o.material && layer == _o.layer;
  }
};

// Signed distance from `_p` (in the shape's frame) to the shape's surface and the outward normal
// at the nearest surface point.
float SignedDistance(const ChildKey& _s, const glm::vec3& _p, glm::vec3& _normal) {
  switch (_s.kind) {
    case ShapeKind::BOX: {
      glm::vec3 q = glm::abs(_p) - _s.halfExtents;
      glm::vec3 outside = glm::max(q, glm::vec3(0.0f));
      float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
      float len = glm::length(outside);
      if (len > 0.0f) {
        _normal = glm::normalize(outside * glm::sign(_p + glm::vec3(1e-30f)));
      } else {
        int axis = q.x >= q.y && q.x >= q.z ? 0 : (q.y >= q.z ? 1 : 2);
        _normal = glm::vec3(0.0f);
        _normal[axis] = _p[axis] >= 0.0f ? 1.0f : -1.0f;
      }
      return len + inside;
    }
    case ShapeKind::SPHERE: {
      float len = glm::length(_p);
      _normal = len > 1e-12f ? _p / len : glm::vec3(0, 1, 0);
      return len - _s.radius;
    }
    case ShapeKind::CAPSULE: {
      int a = static_cast<int>(_s.axis);
      glm::vec3 onAxis(0.0f);
      onAxis[a] = std::clamp(_p[a], -_s.halfCylinder, _s.halfCylinder);
      glm::vec3 d = _p - onAxis;
      float len = glm::length(d);
      _normal = len > 1e-12f ? d / len : glm::vec3(0, 1, 0);
      return len - _s.radius;
    }
  }
  return 0.0f;
}

// Where a ray from `_o` along unit `_d` (both in the shape's frame) first enters the shape, within
// `_max`: the distance, with the outward normal there. False when it misses or starts inside.
bool RayEnters(const ChildKey& _s, const glm::vec3& _o, const glm::vec3& _d, float _max, float& _t, glm::vec3& _normal) {
  auto sphere = [&](const glm::vec3& _c, float _r, float& _tOut, glm::vec3& _nOut) {
    const glm::vec3 oc = _o - _c;
    const float b = glm::dot(oc, _d), c = glm::dot(oc, oc) - _r * _r;
    const float disc = b * b - c;
    if (c < 0.0f || disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > _max) return false;
    _tOut = t;
    _nOut = (oc + _d * t) / _r;
    return true;
  };
  switch (_s.kind) {
    case ShapeKind::BOX: {
      float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        const float h = _s.halfExtents[i];
        if (std::abs(_d[i]) < 1e-12f) {
          if (std::abs(_o[i]) > h) return false;
          continue;
        }
        float t1 = (-h - _o[i]) / _d[i], t2 = (h - _o[i]) / _d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) tMin = t1, axis = i;
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
      }
      if (axis < 0 || tMin < 0.0f || tMin > _max) return false;
      _t = tMin;
      _normal = glm::vec3(0.0f);
      _normal[axis] = _d[axis] > 0.0f ? -1.0f : 1.0f;
      return true;
    }
    case ShapeKind::SPHERE: return sphere(glm::vec3(0.0f), _s.radius, _t, _normal);
    case ShapeKind::CAPSULE: {
      const int a = static_cast<int>(_s.axis);
      const float r = _s.radius, hc = _s.halfCylinder;
      bool hit = false;
      float best = _max;
      // The straight part: the ray against the infinite cylinder, kept where it lies between the caps.
      glm::vec3 o2 = _o, d2 = _d;
      o2[a] = 0.0f;
      d2[a] = 0.0f;
      const float qa = glm::dot(d2, d2), qb = glm::dot(o2, d2), qc = glm::dot(o2, o2) - r * r;
      if (qa > 1e-12f && qc >= 0.0f) {
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
          const float t = (-qb - std::sqrt(disc)) / qa;
          const float along = _o[a] + _d[a] * t;
          if (t >= 0.0f && t <= best && std::abs(along) <= hc) {
            best = t;
            _normal = o2 + d2 * t;
            _normal /= r;
            hit = true;
          }
        }
      }
      for (float end : {-hc, hc}) {
        glm::vec3 c(0.0f);
        c[a] = end;
        float t;
        glm::vec3 n;
        if (sphere(c, r, t, n) && t <= best) {
          best = t;
          _normal = n;
          hit = true;
        }
      }
      if (hit) _t = best;
      return hit;
    }
  }
  return false;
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

// ---- records ----------------------------------------------------------------------------------

struct Record {
  Ref<Rigidbody> rigidbody;  // the body's component; none for a lone collider
  Ref<Collider> lone;        // a lone collider's component
  // The same components and their transform: a record goes when its component leaves, so these
  // are always live.
  Rigidbody* bodyComponent = nullptr;
  Transform* xf = nullptr;
  Ref<Rigidbody> rider;      // a lone trigger below a Rigidbody: that body, whose pose it follows
  const void* owner = nullptr;  // the Rigidbody it belongs to, for "never collides with itself"
  BodyKind kind = BodyKind::STATIC;
  bool trigger = false;
  std::vector<ChildKey> children;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  int group = 1;
  int mask = -1;
  float builtMass = -1.0f;
  glm::vec3 appliedDrag{-1.0f};  // drag, angular drag and step the damping was worked out for
  glm::vec3 lastPosition{0.0f};  // the transform's pose as last pushed or written back
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocityBeforeStep{0.0f};
  bool aabbStale = false;  // moved by code since its bounds were last worked out
  int depth = 0;
  // The transform's change count when its pose was last compared with or written from the body.
  uint32_t seenChanges = 0;
  bool poseSeen = false;
  // The body's pose at the last write-back, while nothing has pushed a pose since.
  btTransform writtenPose;
  bool writtenBack = false;
  BodySettings settings;
  bool childrenFresh = false;  // wantChildren was remade by this reconcile
  bool riding = false;         // a lone trigger below a Rigidbody (`rider` was set)
  int emptyLayer = -1;         // the layer the filter of a record without colliders was made for
  // What the last reconcile asked of a lone collider, applied in its third pass.
  bool wanted = false;
  std::vector<ChildKey> wantChildren;
  BodyKind wantKind = BodyKind::STATIC;
  bool wantTrigger = false;
  const void* wantOwner = nullptr;

  Transform* GetTransform() const { return xf; }
  Collider* ColliderAt(int _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= children.size()) _index = 0;
    return children.empty() ? nullptr : children[static_cast<size_t>(_index)].collider.Get();
  }
  Rigidbody* AttachedBody() const { return rigidbody ? rigidbody.Get() : rider.Get(); }
};

namespace {

Record* RecordOf(const btCollisionObject* _o) { return _o ? static_cast<Record*>(_o->getUserPointer()) : nullptr; }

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

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* _p0, btBroadphaseProxy* _p1) const override {
    if (!(_p0->m_collisionFilterGroup & _p1->m_collisionFilterMask) ||
        !(_p1->m_collisionFilterGroup & _p0->m_collisionFilterMask))
      return false;
    Record* a = RecordOf(static_cast<btCollisionObject*>(_p0->m_clientObject));
    Record* b = RecordOf(static_cast<btCollisionObject*>(_p1->m_clientObject));
    return a && b && ShouldPair(*a, *b);
  }
};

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

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (about 4 MB,
// every page touched at start-up). An arena has a few dozen touching pairs; past these sizes Bullet
// allocates from the heap, so a busier scene still works, only a little slower.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

// ---- the world ----------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  RowSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btEmptyShape emptyShape;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float dt = 1.0f / 60.0f;

  // Registered components, in registration order (the order everything is built and iterated in,
  // so identical runs build identical Bullet worlds).
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;

  std::vector<std::unique_ptr<Record>> records;
  std::unordered_map<const Rigidbody*, Record*> bodyRecords;
  std::unordered_map<const Collider*, Record*> loneRecords;

  struct JointRecord {
    std::unique_ptr<btTypedConstraint> constraint;
    Record* a = nullptr;
    Record* b = nullptr;
    bool hadConnected = false;  // made with a connected body: losing it lets go, not pins to the world
    const Rigidbody* connected = nullptr;  // compared only, never followed
    bool broken = false;
  };
  std::unordered_map<const Joint*, JointRecord> jointRecords;

  // Collider pairs in contact after the last step, sorted: a few dozen, looked up every step.
  using PairKey = std::pair<uint64_t, uint64_t>;
  std::vector<PairKey> touching;
  std::vector<PairKey> touchingNow;  // the step's pairs as they are found, kept for its capacity
  std::vector<std::pair<PairKey, size_t>> reportOfPair;  // a new pair -> its report, this step
  uint32_t syncedTransformChanges = 0;  // Transform::AnyChanges() when poses were last pushed
  uint32_t syncedMoveRequests = 0;      // Rigidbody::moveRequests then
  bool aabbsStale = true;
  bool steppedSinceAabbs = true;  // the simulation moved bodies since the last bounds update
  bool structureDirty = true;      // a component joined or left since the last reconcile
  long long reconciledFrame = -1;  // Time::frameCount of the last full reconcile
  uint32_t hierarchySeen = 0;      // Transform::HierarchyChanges() at the last reconcile
  uint32_t layersSeen = 0;         // Layers::MatrixChanges() at the last reconcile
  std::vector<Record*> writeOrder;  // dynamic bodies, parents before children
  bool writeOrderStale = true;

  Impl() {
    world.setGravity(ToBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet reads this hook globally; every physics world installs the same function.
    gContactAddedCallback = CombineMaterials;
  }

  ~Impl() {
    for (auto& [joint, jr] : jointRecords)
      if (jr.constraint) world.removeConstraint(jr.constraint.get());
    jointRecords.clear();
    for (auto& r : records)
      if (r->inWorld) world.removeRigidBody(r->body.get());
    records.clear();
  }

  // -- joining and leaving ----------------------------------------------------------------------

  template <typename T>
  void Join(PhysicsWorld* _self, T* _component, std::vector<T*>& _registered) {
    assert(_component && !_component->physicsWorld);
    _component->physicsWorld = _self;
    _registered.push_back(_component);
    structureDirty = true;
  }

  // `_drop` frees the Bullet side of the component's record, if it has one.
  template <typename T, typename Map, typename Drop>
  void Leave([[maybe_unused]] PhysicsWorld* _self, T* _component, std::vector<T*>& _registered, Map& _records,
             Drop&& _drop) {
    assert(_component && _component->physicsWorld == _self);
    _component->physicsWorld = nullptr;
    std::erase(_registered, _component);
    structureDirty = true;
    auto it = _records.find(_component);
    if (it == _records.end()) return;
    _drop(it->second);
    _records.erase(it);
  }

  // -- building ---------------------------------------------------------------------------------

  Rigidbody* OwnerOf(const Collider* _c, PhysicsWorld* _self) const {
    for (Transform* t = _c->transform; t; t = t->GetParent())
      if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
        if (rb->physicsWorld == _self) return rb;
    return nullptr;
  }

  // The collider's shape in the frame of `_frame` (its own object or the body's): scale folded
  // into the dimensions. Local matrices only, so a body written back by the step does not make
  // its children look moved through rounding.
  ChildKey MakeChild(Collider* _c, const Transform* _frame) {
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
  static bool ChildCurrent(const ChildKey& _k, const Transform* _frame, bool& _triggerFlipped) {
    const Collider* c = _k.source;
    if (c->isTrigger != _k.isTrigger) {
      _triggerFlipped = true;
      return false;
    }
    return c->Describe() == _k.desc && c->material == _k.material &&
           std::clamp(c->gameObject->layer, 0, Layers::COUNT - 1) == _k.layer && _frame->GetLossyScale() == _k.frameScale &&
           (c->transform == _frame || ChainChanges(c->transform, _frame) == _k.chainChanges);
  }

  void AddToWorld(Record& _r) {
    assert(!_r.inWorld);
    world.addRigidBody(_r.body.get(), _r.group, _r.mask);
    _r.inWorld = true;
    aabbsStale = true;
  }
  void RemoveFromWorld(Record& _r) {
    if (!_r.inWorld) return;
    world.removeRigidBody(_r.body.get());
    _r.inWorld = false;
    aabbsStale = true;
  }

  void RebuildShape(Record& _r, std::vector<ChildKey>&& _children) {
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

  // One collider centred on its object: the body can use the shape itself, no compound.
  static bool IsPlain(const Record& _r) {
    return _r.children.size() == 1 && _r.children[0].localPosition == glm::vec3(0.0f) &&
           _r.children[0].localRotation == glm::quat(1, 0, 0, 0);
  }

  void ApplyMass(Record& _r, float _mass) {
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

  void SetKindFlags(Record& _r) {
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

  Record& NewRecord(Transform* _t) {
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

  void RemoveJointsOf(const Record* _r) {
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

  void DeleteRecord(Record* _r) {
    RemoveJointsOf(_r);
    RemoveFromWorld(*_r);
    std::erase(writeOrder, _r);
    std::erase_if(records, [_r](auto& u) { return u.get() == _r; });
  }

  static int Depth(const Transform* _t) {
    int d = 0;
    for (const Transform* p = _t->GetParent(); p; p = p->GetParent()) ++d;
    return d;
  }

  // Remakes the children of records whose colliders changed since they were made. False when a
  // collider became or stopped being a trigger: only a full reconcile can move it.
  bool RefreshChildren() {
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

  // Brings the records up to date with the registered components and poses moved by code.
  void Reconcile(PhysicsWorld* _self) {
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
  void Regroup(PhysicsWorld* _self) {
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

  void ApplySettings(Record& _r, Rigidbody& _rb) {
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

  // A kinematic body without colliders touches nothing and nothing touches it (a standing
  // skittle's animated ragdoll parts): its pose waits until it gets a shape or a joint needs it.
  static bool Untouchable(const Record& _r) { return _r.kind == BodyKind::KINEMATIC && _r.children.empty(); }

  // Remembers that the body and the transform agree as of the transform's current change count.
  // Reading the pose first keeps the count meaningful (see Transform::WorldChanges).
  static void Seen(Record& _r) {
    (void)_r.xf->GetPosition();
    (void)_r.xf->GetRotation();
    _r.seenChanges = _r.xf->WorldChanges();
    _r.poseSeen = true;
  }

  void PushPose(Record& _r, bool _evenUntouchable = false) {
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
    _r.writtenBack = false;
    Seen(_r);
  }

  void ReconcileJoint(Joint* _j) {
    JointRecord& jr = jointRecords[_j];
    // Losing either body removes the constraint (RemoveJointsOf), so one still there is current
    // unless the joint was pointed at another body.
    if (jr.constraint && _j->connectedBody.Get() == jr.connected) return;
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
    jr.constraint = MakeConstraint(*_j, *a, b);
    jr.a = a;
    jr.b = b;
    jr.hadConnected = b != nullptr;
    jr.connected = other;
    world.addConstraint(jr.constraint.get(), !_j->enableCollision);
  }

  std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& _j, Record& _a, Record* _b) {
    PushPose(_a, true);
    if (_b) PushPose(*_b, true);
    Transform* ta = _a.GetTransform();
    glm::vec3 main = glm::length(_j.axis) > 1e-6f ? glm::normalize(_j.axis) : glm::vec3(1, 0, 0);
    glm::vec3 hint(0, 1, 0);
    if (auto* cj = dynamic_cast<const ConeTwistJoint*>(&_j)) hint = cj->swingAxis;
    glm::vec3 second = hint - main * glm::dot(main, hint);
    if (glm::length(second) < 1e-4f)
      second = std::abs(main.x) < 0.9f ? glm::cross(main, glm::vec3(1, 0, 0)) : glm::cross(main, glm::vec3(0, 1, 0));
    second = glm::normalize(second);
    // Bullet twists cone joints about the frame's x and swings first about z; hinges turn about z.
    // Both frames right-handed (x cross y = z).
    glm::mat3 basis = _j.Kind() == JointKind::HINGE ? glm::mat3(second, glm::cross(main, second), main)
                                                    : glm::mat3(main, glm::cross(second, main), second);
    // A frame taken earlier uses the poses of then, as the bodies would have had them.
    const bool taken = _j.frameTaken;
    glm::vec3 anchorWorld = taken ? _j.takenAnchor : ta->TransformPoint(_j.anchor);
    btTransform bodyA = taken ? ToBt(_j.takenPosition, _j.takenRotation) : _a.body->getWorldTransform();
    btTransform frameA;
    frameA.setOrigin(bodyA.invXform(ToBt(anchorWorld)));
    frameA.setRotation(ToBt(glm::normalize(glm::quat_cast(basis))));
    btTransform frameInWorld = bodyA * frameA;
    btTransform bodyB = !_b ? btTransform::getIdentity()
                      : taken ? ToBt(_j.takenConnectedPosition, _j.takenConnectedRotation)
                              : _b->body->getWorldTransform();
    btTransform frameB = _b ? bodyB.inverse() * frameInWorld : frameInWorld;
    if (auto* cj = dynamic_cast<const ConeTwistJoint*>(&_j)) {
      auto c = _b ? std::make_unique<btConeTwistConstraint>(*_a.body, *_b->body, frameA, frameB)
                  : std::make_unique<btConeTwistConstraint>(*_a.body, frameA);
      c->setLimit(glm::radians(cj->swing1Limit), glm::radians(cj->swing2Limit), glm::radians(cj->twistLimit));
      return c;
    }
    const auto& hj = static_cast<const HingeJoint&>(_j);
    auto h = _b ? std::make_unique<btHingeConstraint>(*_a.body, *_b->body, frameA, frameB)
                : std::make_unique<btHingeConstraint>(*_a.body, frameA);
    if (hj.useLimits) h->setLimit(glm::radians(hj.minAngle), glm::radians(hj.maxAngle));
    return h;
  }

  // Casts come in bursts (the aim line's five a frame): the full reconcile runs once a frame and
  // after components join or leave; between, only poses moved by code are picked up.
  void SyncForQuery(PhysicsWorld* _self) {
    if (structureDirty || reconciledFrame != Time::frameCount) {
      Reconcile(_self);
    } else if (Transform::AnyChanges() != syncedTransformChanges || Rigidbody::moveRequests != syncedMoveRequests) {
      for (auto& up : records) PushPose(*up);
      NotePosesSynced();
    }
    UpdateAabbsIfStale();
  }

  // Nothing moved since: the next burst of casts need not look at any pose.
  void NotePosesSynced() {
    syncedTransformChanges = Transform::AnyChanges();
    syncedMoveRequests = Rigidbody::moveRequests;
  }

  // Only the bounds that can have changed: what code moved, and the dynamic bodies the last
  // step moved (a sleeping one did not move). Statics stay as they were, which is most of an arena.
  void UpdateAabbsIfStale() {
    if (!aabbsStale) return;
    for (auto& up : records) {
      Record& r = *up;
      if (r.inWorld && (r.aabbStale || (steppedSinceAabbs && r.kind == BodyKind::DYNAMIC && r.body->isActive())))
        world.updateSingleAabb(r.body.get());
      r.aabbStale = false;
    }
    steppedSinceAabbs = false;
    aabbsStale = false;
  }

  // -- stepping ---------------------------------------------------------------------------------

  void PushMotion() {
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
  void KinematicVelocity(Record& _r) {
    btVector3 lin, ang;
    btTransformUtil::calculateVelocity(_r.body->getInterpolationWorldTransform(), _r.body->getWorldTransform(), dt, lin, ang);
    _r.velocityBeforeStep = ToGlm(lin);
  }

  void WriteBack() {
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

  struct Report {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // as seen from a
  };

  std::vector<Report> GatherReports() {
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

  static bool Alive(const Collider* _c) {
    return _c && !_c->IsDestroying() && !_c->gameObject->IsDestroying() && _c->InSimulation() &&
           _c->gameObject->ActiveInHierarchy();
  }
  static bool NotDestroyed(const Collider* _c) {
    return _c && !_c->IsDestroying() && !_c->gameObject->IsDestroying();
  }

  // A contact the step found reaches both sides, even when the first side's handler disables a
  // collider (a knocked skittle drops its idle one): that takes effect from the next step. Only
  // a destroyed object is never reported or named.
  static void DeliverSide(const Report& _r, bool _sideA) {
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

  // -- queries ----------------------------------------------------------------------------------

  struct Candidate {
    float distance = 0.0f;
    glm::vec3 point{0.0f}, normal{0.0f};
    Record* record = nullptr;
    int child = 0;
  };

  // Whether a cast may hit child `_child` of `_r`, and the start-on-surface rule: returns false to
  // skip it, true with `_atStart` set when it is a hit at distance 0 (filled into `_c`).
  // `_w` is left holding the child's world transform when it is admitted.
  static bool Admit(Record* _r, int _child, uint32_t _mask, bool _triggers, const glm::vec3& _origin,
                    const glm::vec3& _dir, float _radius, bool& _atStart, Candidate& _c, btTransform& _w) {
    _atStart = false;
    if (!_r || _r->children.empty()) return false;
    if (_child < 0 || static_cast<size_t>(_child) >= _r->children.size()) _child = 0;
    const ChildKey& k = _r->children[static_cast<size_t>(_child)];
    Collider* col = k.collider.Get();
    if (!col || !col->InSimulation()) return false;
    if (!(_mask & (1u << k.layer))) return false;
    if (_r->trigger && !_triggers) return false;
    btTransform& w = _w;
    w = _r->body->getWorldTransform() * ToBt(k.localPosition, k.localRotation);
    glm::vec3 local = ToGlm(w.invXform(ToBt(_origin)));
    glm::vec3 n;
    float gap = SignedDistance(k, local, n) - _radius;
    if (gap < -SURFACE_SKIN) return false;  // starts inside
    if (gap <= SURFACE_SKIN) {
      glm::vec3 worldNormal = ToGlm(w.getBasis() * ToBt(n));
      if (glm::dot(worldNormal, _dir) >= -1e-6f) return false;  // leaves or slides along it
      _atStart = true;
      _c.distance = 0.0f;
      _c.normal = worldNormal;
      _c.point = _origin - worldNormal * _radius;
    }
    return true;
  }

  // Bullet does not report a cast that starts exactly on a surface; look for those first.
  struct NearbyQuery : btBroadphaseAabbCallback {
    std::vector<Record*> found;
    bool process(const btBroadphaseProxy* _p) override {
      if (Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject))) found.push_back(r);
      return true;
    }
  };

  bool StartsOnSurface(const glm::vec3& _origin, const glm::vec3& _dir, float _radius, uint32_t _mask,
                       bool _triggers, Candidate& _out) {
    NearbyQuery q;
    glm::vec3 reach(_radius + 2.0f * SURFACE_SKIN);
    broadphase.aabbTest(ToBt(_origin - reach), ToBt(_origin + reach), q);
    for (Record* r : q.found)
      for (size_t i = 0; i < r->children.size(); ++i) {
        Candidate c;
        bool atStart = false;
        btTransform w;
        if (Admit(r, static_cast<int>(i), _mask, _triggers, _origin, _dir, _radius, atStart, c, w) && atStart) {
          c.record = r;
          c.child = static_cast<int>(i);
          _out = c;
          return true;
        }
      }
    return false;
  }

  // Ray casts walk Bullet's broadphase but meet the shapes in closed form: boxes, spheres and
  // capsules are all the game has, and Bullet's general convex ray test costs several times more.
  struct RayWalk : btBroadphaseRayCallback {
    glm::vec3 origin, dir;
    float length;
    uint32_t mask;
    bool triggers;
    Candidate best;
    bool any = false;
    RayWalk(const glm::vec3& _origin, const glm::vec3& _dir, float _length, uint32_t _mask, bool _triggers)
        : origin(_origin), dir(_dir), length(_length), mask(_mask), triggers(_triggers) {
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = _dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / _dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
      }
      m_lambda_max = _length;
    }
    bool process(const btBroadphaseProxy* _p) override {
      Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject));
      if (!r || r->children.empty() || !(static_cast<uint32_t>(r->group) & mask) || (!triggers && r->trigger)) return true;
      for (size_t i = 0; i < r->children.size(); ++i) {
        Candidate c;
        bool atStart = false;
        btTransform w;
        if (!Admit(r, static_cast<int>(i), mask, triggers, origin, dir, 0.0f, atStart, c, w)) continue;
        const ChildKey& k = r->children[i];
        float t = 0.0f;
        glm::vec3 n(0.0f);
        const float reach = any ? best.distance : length;
        if (atStart) {
          c.distance = 0.0f;
        } else if (RayEnters(k, ToGlm(w.invXform(ToBt(origin))), ToGlm(w.getBasis().transpose() * ToBt(dir)), reach, t, n)) {
          c.distance = t;
          c.normal = glm::normalize(ToGlm(w.getBasis() * ToBt(n)));
          c.point = origin + dir * t;
        } else {
          continue;
        }
        if (any && c.distance >= best.distance) continue;
        c.record = r;
        c.child = static_cast<int>(i);
        best = c;
        any = true;
      }
      return true;
    }
  };

  struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    glm::vec3 origin, dir;
    float length, radius;
    uint32_t mask;
    bool triggers;
    Candidate best;
    bool any = false;
    bool needsCollision(btBroadphaseProxy* _p) const override {
      Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject));
      return r && !r->children.empty() && (static_cast<uint32_t>(r->group) & mask) && (triggers || !r->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& _r, bool _normalInWorld) override {
      Record* rec = RecordOf(_r.m_hitCollisionObject);
      int child = _r.m_localShapeInfo ? _r.m_localShapeInfo->m_triangleIndex : 0;
      Candidate c;
      bool atStart;
      btTransform w;
      if (!Admit(rec, child, mask, triggers, origin, dir, radius, atStart, c, w)) return m_closestHitFraction;
      float fraction = atStart ? 0.0f : _r.m_hitFraction;
      if (fraction >= m_closestHitFraction && any) return m_closestHitFraction;
      if (!atStart) {
        btVector3 n = _normalInWorld ? _r.m_hitNormalLocal
                                     : _r.m_hitCollisionObject->getWorldTransform().getBasis() * _r.m_hitNormalLocal;
        c.normal = glm::normalize(ToGlm(n));
        c.distance = fraction * length;
        c.point = ToGlm(_r.m_hitPointLocal);
      }
      c.record = rec;
      c.child = child;
      best = c;
      any = true;
      m_closestHitFraction = fraction;
      return fraction;
    }
  };

  static void Fill(const Candidate& _c, RaycastHit& _hit) {
    _hit.point = _c.point;
    _hit.normal = _c.normal;
    _hit.distance = _c.distance;
    _hit.collider = _c.record->ColliderAt(_c.child);
    _hit.rigidbody = _c.record->AttachedBody();
    _hit.transform = _hit.collider ? _hit.collider->transform : nullptr;
  }
};

// ---- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us (a world torn down in another order) must not call back.
  for (Collider* c : impl->colliders) c->physicsWorld = nullptr;
  for (Rigidbody* b : impl->bodies) b->physicsWorld = nullptr;
  for (Joint* j : impl->joints) j->physicsWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() { return World::Exists() ? World::Current().GetSystem<PhysicsWorld>() : nullptr; }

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

bool PhysicsWorld::Raycast(const glm::vec3& _origin, const glm::vec3& _direction, float _maxDistance,
                           uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers) {
  _hit = RaycastHit{};
  float len = glm::length(_direction);
  if (!Finite(_origin) || !std::isfinite(len) || len < 1e-12f || std::isnan(_maxDistance) || !(_maxDistance > 0.0f))
    return false;
  float distance = std::min(_maxDistance, Physics::MAX_CAST_DISTANCE);
  glm::vec3 dir = _direction / len;
  impl->SyncForQuery(this);
  Impl::Candidate start;
  if (impl->StartsOnSurface(_origin, dir, 0.0f, _layerMask, _triggers == TriggerQuery::HIT, start)) {
    Impl::Fill(start, _hit);
    return _hit.collider != nullptr;
  }
  Impl::RayWalk cb(_origin, dir, distance, _layerMask, _triggers == TriggerQuery::HIT);
  impl->broadphase.rayTest(ToBt(_origin), ToBt(_origin + dir * distance), cb);
  if (!cb.any) return false;
  Impl::Fill(cb.best, _hit);
  return _hit.collider != nullptr;
}

bool PhysicsWorld::SphereCast(const glm::vec3& _origin, float _radius, const glm::vec3& _direction, float _maxDistance,
                              uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers) {
  _hit = RaycastHit{};
  float len = glm::length(_direction);
  if (!Finite(_origin) || !std::isfinite(len) || len < 1e-12f || std::isnan(_maxDistance) || !(_maxDistance > 0.0f) ||
      !(_radius > 0.0f) || !std::isfinite(_radius))
    return false;
  float distance = std::min(_maxDistance, Physics::MAX_CAST_DISTANCE);
  glm::vec3 dir = _direction / len;
  impl->SyncForQuery(this);
  Impl::Candidate start;
  if (impl->StartsOnSurface(_origin, dir, _radius, _layerMask, _triggers == TriggerQuery::HIT, start)) {
    Impl::Fill(start, _hit);
    return _hit.collider != nullptr;
  }
  Impl::SweepCallback cb;
  cb.origin = _origin;
  cb.dir = dir;
  cb.length = distance;
  cb.radius = _radius;
  cb.mask = _layerMask;
  cb.triggers = _triggers == TriggerQuery::HIT;
  btSphereShape sphere(_radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(_origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(_origin + dir * distance));
  impl->world.convexSweepTest(&sphere, from, to, cb, 0.0f);
  if (!cb.any) return false;
  Impl::Fill(cb.best, _hit);
  return _hit.collider != nullptr;
}

size_t PhysicsWorld::SimulatedObjectCount() const {
  return static_cast<size_t>(impl->world.getNumCollisionObjects());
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

bool PhysicsWorld::IsSleeping(const Rigidbody* _b) const {
  auto it = impl->bodyRecords.find(_b);
  if (it == impl->bodyRecords.end()) return false;
  return it->second->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
