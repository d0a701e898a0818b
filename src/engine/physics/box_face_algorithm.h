#pragma once
// Contacts of a sphere or capsule with a still box it lies over one face of (a ball part on the
// floor, a limb against a wall's middle): there the box is that face's plane, and the contact
// points are the sphere's or the capsule's two end spheres' nearest points, worked out directly.
// Pairs whose bounds are apart along one of the box's axes have none; anywhere else (near an
// edge, against a moving box) the pair goes to Bullet's general convex test.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace eng {

class BoxFaceAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& _ci, const btCollisionObjectWrapper* _body0,
                   const btCollisionObjectWrapper* _body1, btConvexPenetrationDepthSolver* _depthSolver);
  ~BoxFaceAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* _body0, const btCollisionObjectWrapper* _body1,
                        const btDispatcherInfo& _info, btManifoldResult* _result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* _body0, btCollisionObject* _body1, const btDispatcherInfo& _info,
                                 btManifoldResult* _result) override;
  void getAllContactManifolds(btManifoldArray& _manifolds) override;

  // Registers the algorithm for box-sphere and box-capsule pairs, both ways round.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btGjkEpaPenetrationDepthSolver depthSolver;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& _ci,
                                                   const btCollisionObjectWrapper* _body0,
                                                   const btCollisionObjectWrapper* _body1) override;
    void RegisterWith(btCollisionDispatcher& _dispatcher);
  };

 private:
  // The contacts when the bounds show none or the convex lies over one face of a still box;
  // false when the general test must find them.
  bool AgainstFace(const btCollisionObjectWrapper* _box, const btCollisionObjectWrapper* _convex, bool _boxIsBody0,
                   btManifoldResult* _result);

  btPersistentManifold* manifold;  // shared with the general test, so switching keeps the points
  bool ownManifold;
  btConvexConvexAlgorithm general;
};

}  // namespace eng
