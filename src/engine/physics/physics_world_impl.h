#pragma once
// The inside of PhysicsWorld, private to its parts:
//   physics_world.cpp    the Bullet world itself, gravity, what is simulated
//   physics_sync.cpp     the scene brought into Bullet: records, shapes, settings, poses
//   physics_joints.cpp   the joints' constraints, made and kept up to date
//   physics_step.cpp     the step, the poses written back, the contact and trigger reports
//   physics_queries.cpp  ray casts and sphere casts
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
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_face_algorithm.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/row_solver.h"
#include "engine/scene/game_object.h"

namespace eng {

inline btVector3 ToBt(const glm::vec3& _v) { return btVector3(_v.x, _v.y, _v.z); }
inline glm::vec3 ToGlm(const btVector3& _v) { return glm::vec3(_v.x(), _v.y(), _v.z()); }
inline btQuaternion ToBt(const glm::quat& _q) { return btQuaternion(_q.x, _q.y, _q.z, _q.w); }
inline glm::quat ToGlm(const btQuaternion& _q) { return glm::quat(_q.w(), _q.x(), _q.y(), _q.z()); }
inline btTransform ToBt(const glm::vec3& _p, const glm::quat& _q) { return btTransform(ToBt(_q), ToBt(_p)); }

inline uint64_t KeyOf(const Object* _o) { return (static_cast<uint64_t>(_o->Slot()) << 32) | _o->Generation(); }

inline bool Finite(const glm::vec3& _v) { return std::isfinite(_v.x) && std::isfinite(_v.y) && std::isfinite(_v.z); }

inline float FiniteOr(float _v, float _fallback) { return std::isfinite(_v) ? _v : _fallback; }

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


// What a joint's constraint was made from; a joint changed after connecting is brought up to
// date like any other component. Limits are in degrees: a hinge's min and max, a cone's
// swing1, swing2 and twist.
struct JointSettings {
  glm::vec3 anchor{0.0f}, axis{0.0f}, swingAxis{0.0f};
  bool useLimits = false;
  glm::vec3 limits{0.0f};
  bool enableCollision = false;
  bool operator==(const JointSettings&) const = default;
};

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

inline Record* RecordOf(const btCollisionObject* _o) { return _o ? static_cast<Record*>(_o->getUserPointer()) : nullptr; }

// Which pairs Bullet's broadphase may hand to the narrow phase (physics_step.cpp).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* _p0, btBroadphaseProxy* _p1) const override;
};

// Friction and bounciness of each new contact point (physics_step.cpp).
bool CombineMaterials(btManifoldPoint& _cp, const btCollisionObjectWrapper* _w0, int, int _index0,
                      const btCollisionObjectWrapper* _w1, int, int _index1);

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (about 4 MB,
// every page touched at start-up). An arena has a few dozen touching pairs; past these sizes Bullet
// allocates from the heap, so a busier scene still works, only a little slower.
btDefaultCollisionConstructionInfo PoolSizes();

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  BoxFaceAlgorithm::CreateFunc boxFace;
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
    JointSettings settings;
    btTransform frameA, frameB;  // the constraint's frames in the two bodies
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
  // Casts on layers that only still colliders have test a flat list of those instead of the
  // broadphase (remade after any record joined or left the world).
  std::vector<Record*> stillRecords;
  uint32_t movingLayers = 0;  // layers of the bodies and colliders that can move
  bool castListsStale = true;
  bool stillAabbsStale = false;  // a still collider was moved by code since its bounds were worked out
  std::vector<Record*> writeOrder;  // dynamic bodies, parents before children
  bool writeOrderStale = true;

  Impl();
  ~Impl();

  // -- joining and leaving (physics_sync.cpp) --------------------------------------------------

  template <typename T>
  void Join(PhysicsWorld* _self, T* _component, std::vector<T*>& _registered);
  // `_drop` frees the Bullet side of the component's record, if it has one.
  template <typename T, typename Map, typename Drop>
  void Leave(PhysicsWorld* _self, T* _component, std::vector<T*>& _registered, Map& _records, Drop&& _drop);

  // -- bringing the simulation up to date with the scene (physics_sync.cpp) ---------------------

  Rigidbody* OwnerOf(const Collider* _c, PhysicsWorld* _self) const;
  ChildKey MakeChild(Collider* _c, const Transform* _frame);
  static bool ChildCurrent(const ChildKey& _k, const Transform* _frame, bool& _triggerFlipped);
  void AddToWorld(Record& _r);
  void RemoveFromWorld(Record& _r);
  void RebuildShape(Record& _r, std::vector<ChildKey>&& _children);
  // One collider centred on its object: the body can use the shape itself, no compound.
  static bool IsPlain(const Record& _r) {
    return _r.children.size() == 1 && _r.children[0].localPosition == glm::vec3(0.0f) &&
           _r.children[0].localRotation == glm::quat(1, 0, 0, 0);
  }
  void ApplyMass(Record& _r, float _mass);
  void SetKindFlags(Record& _r);
  Record& NewRecord(Transform* _t);
  void RemoveJointsOf(const Record* _r);  // physics_joints.cpp
  void DeleteRecord(Record* _r);
  static int Depth(const Transform* _t);
  bool RefreshChildren();
  // Brings the records up to date with the registered components and poses moved by code.
  void Reconcile(PhysicsWorld* _self);
  void Regroup(PhysicsWorld* _self);
  void ApplySettings(Record& _r, Rigidbody& _rb);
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
  void PushPose(Record& _r, bool _evenUntouchable = false);
  // physics_joints.cpp
  void ReconcileJoint(Joint* _j);
  std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& _j, Record& _a, Record* _b, JointRecord& _jr);
  void UpdateConstraint(const Joint& _j, JointRecord& _jr, const JointSettings& _now);
  // Casts come in bursts (the aim line's five a frame): the full reconcile runs once a frame and
  // after components join or leave; between, only poses moved by code are picked up.
  void SyncForQuery(PhysicsWorld* _self);
  void NotePosesSynced();
  // `_moving`: whether the casts may meet bodies and colliders that move, whose bounds the
  // last step left behind.
  void UpdateAabbsIfStale(bool _moving);
  void ListStillRecords();  // physics_queries.cpp

  // -- stepping (physics_step.cpp) ---------------------------------------------------------------

  void PushMotion();
  void KinematicVelocity(Record& _r);
  void WriteBack();
  struct Report {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // as seen from a
  };
  std::vector<Report> GatherReports();
  static void DeliverSide(const Report& _r, bool _sideA);
};

}  // namespace eng
