#include "engine/physics/box_face_algorithm.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace eng {
namespace {

// Bullet's own convex pairs: no extra perturbed contact points.
constexpr int PERTURBATION_ITERATIONS = 0;
constexpr int PERTURBATION_THRESHOLD = 3;

// The manifold a compound shares with its children's pairs, else a new one of this pair's own.
btPersistentManifold* ManifoldFor(const btCollisionAlgorithmConstructionInfo& _ci, const btCollisionObjectWrapper* _body0,
                                  const btCollisionObjectWrapper* _body1) {
  if (_ci.m_manifold) return _ci.m_manifold;
  return _ci.m_dispatcher1->getNewManifold(_body0->getCollisionObject(), _body1->getCollisionObject());
}

// A capsule whose axis is nearer than 45 degrees to the face's normal stands on its end.
constexpr btScalar STANDING = btScalar(0.7071);

bool IsBox(const btCollisionObjectWrapper* _w) { return _w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE; }

}  // namespace

BoxFaceAlgorithm::BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& _ci, const btCollisionObjectWrapper* _body0,
                                   const btCollisionObjectWrapper* _body1, btConvexPenetrationDepthSolver* _depthSolver)
    : btActivatingCollisionAlgorithm(_ci, _body0, _body1),
      manifold(ManifoldFor(_ci, _body0, _body1)),
      ownManifold(!_ci.m_manifold),
      general(manifold, _ci, _body0, _body1, _depthSolver, PERTURBATION_ITERATIONS, PERTURBATION_THRESHOLD) {}

BoxFaceAlgorithm::~BoxFaceAlgorithm() {
  if (ownManifold) m_dispatcher->releaseManifold(manifold);
}

void BoxFaceAlgorithm::processCollision(const btCollisionObjectWrapper* _body0, const btCollisionObjectWrapper* _body1,
                                        const btDispatcherInfo& _info, btManifoldResult* _result) {
  _result->setPersistentManifold(manifold);
  const bool boxIsBody0 = IsBox(_body0);
  const btCollisionObjectWrapper* box = boxIsBody0 ? _body0 : _body1;
  const btCollisionObjectWrapper* convex = boxIsBody0 ? _body1 : _body0;
  if (!AgainstFace(box, convex, boxIsBody0, _result)) general.processCollision(_body0, _body1, _info, _result);
  // Drops the points the bodies have moved away from, as Bullet's own pairs do.
  if (ownManifold && manifold->getNumContacts()) _result->refreshContactPoints();
}

bool BoxFaceAlgorithm::AgainstFace(const btCollisionObjectWrapper* _box, const btCollisionObjectWrapper* _convex,
                                   bool _boxIsBody0, btManifoldResult* _result) {
  const auto* boxShape = static_cast<const btBoxShape*>(_box->getCollisionShape());
  const btVector3 half = boxShape->getHalfExtentsWithMargin();
  const btTransform& boxWorld = _box->getWorldTransform();
  const btTransform inBox = boxWorld.inverseTimes(_convex->getWorldTransform());
  btVector3 lo, hi;
  _convex->getCollisionShape()->getAabb(inBox, lo, hi);
  // Bounds apart by more than a contact's reach along one of the box's axes: nothing touches.
  const btScalar reach = manifold->getContactBreakingThreshold();
  for (int a = 0; a < 3; ++a)
    if (lo[a] > half[a] + reach || hi[a] < -half[a] - reach) return true;
  if (!_box->getCollisionObject()->isStaticObject()) return false;
  // The face the convex lies over: beyond the box's middle along its normal, and inside its
  // outline along the other two axes by more than it reaches into the box, so that no other face
  // is nearer to any of its points. Exactly one face may qualify.
  int axis = -1;
  btScalar side = 1;
  for (int a = 0; a < 3; ++a)
    for (btScalar s : {btScalar(1), btScalar(-1)}) {
      const btScalar near = s > 0 ? lo[a] : -hi[a];  // the convex's nearest extent along the normal
      if (!(near > 0)) continue;
      const btScalar inset = std::max(btScalar(0), half[a] - near);
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      if (lo[b] < -half[b] + inset || hi[b] > half[b] - inset || lo[c] < -half[c] + inset || hi[c] > half[c] - inset)
        continue;
      if (axis >= 0) return false;
      axis = a;
      side = s;
    }
  if (axis < 0) return false;
  btVector3 n(0, 0, 0);
  n[axis] = side;
  // A sphere is a capsule with no straight part.
  btVector3 ends[2] = {btVector3(0, 0, 0), btVector3(0, 0, 0)};
  int endCount = 1;
  btScalar radius;
  const btCollisionShape* shape = _convex->getCollisionShape();
  if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    // Standing on an end it is balanced on one point, and only the general test's small
    // wobble lets it topple as it should (a ragdoll's legs).
    if (std::abs(inBox.getBasis().getColumn(capsule->getUpAxis()).dot(n)) > STANDING) return false;
    radius = capsule->getRadius();
    ends[0][capsule->getUpAxis()] = capsule->getHalfHeight();
    ends[1][capsule->getUpAxis()] = -capsule->getHalfHeight();
    endCount = 2;
  } else {
    radius = static_cast<const btSphereShape*>(shape)->getRadius();
  }
  const btVector3 normalWorld = boxWorld.getBasis() * n;
  for (int i = 0; i < endCount; ++i) {
    const btVector3 centre = inBox * ends[i];
    const btScalar height = centre.dot(n) - half[axis];
    const btScalar gap = height - radius;
    if (!(gap < reach)) continue;
    // The point is given on the manifold's second body, the normal pointing away from it.
    if (_boxIsBody0) {
      _result->addContactPoint(-normalWorld, boxWorld * (centre - n * radius), gap);
    } else {
      _result->addContactPoint(normalWorld, boxWorld * (centre - n * height), gap);
    }
  }
  return true;
}

btScalar BoxFaceAlgorithm::calculateTimeOfImpact(btCollisionObject* _body0, btCollisionObject* _body1,
                                                 const btDispatcherInfo& _info, btManifoldResult* _result) {
  return general.calculateTimeOfImpact(_body0, _body1, _info, _result);
}

void BoxFaceAlgorithm::getAllContactManifolds(btManifoldArray& _manifolds) {
  if (ownManifold) _manifolds.push_back(manifold);
}

btCollisionAlgorithm* BoxFaceAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& _ci,
                                                                            const btCollisionObjectWrapper* _body0,
                                                                            const btCollisionObjectWrapper* _body1) {
  void* memory = _ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxFaceAlgorithm));
  return new (memory) BoxFaceAlgorithm(_ci, _body0, _body1, &depthSolver);
}

void BoxFaceAlgorithm::CreateFunc::RegisterWith(btCollisionDispatcher& _dispatcher) {
  for (int other : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
    _dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, other, this);
    _dispatcher.registerCollisionCreateFunc(other, BOX_SHAPE_PROXYTYPE, this);
  }
}

}  // namespace eng
