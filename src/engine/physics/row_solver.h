#pragma once
// Bullet's sequential-impulse solver with its rows worked four lanes at a time. Bullet as packaged
// here builds only its plain scalar rows, whatever solver mode is asked for (and puts them back
// before every solve); these do the same arithmetic in the same order, so every result is bit for
// bit Bullet's own, in fewer instructions. Where SSE2 is missing it is Bullet's solver unchanged.
#include <btBulletDynamicsCommon.h>

namespace eng {

class RowSolver : public btSequentialImpulseConstraintSolver {
 public:
  // The two rows (a joint's or friction's, between limits; a contact's, above its lower limit),
  // or nullptr where they are not built.
  static btSingleConstraintRowSolver BetweenLimits();
  static btSingleConstraintRowSolver AboveLowerLimit();

 protected:
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** _bodies, int _numBodies,
                                             btPersistentManifold** _manifolds, int _numManifolds,
                                             btTypedConstraint** _constraints, int _numConstraints,
                                             const btContactSolverInfo& _info, btIDebugDraw* _debugDrawer) override;
};

}  // namespace eng
