/*
 * Solves constraint rows with SSE2 instructions in place of Bullet's scalar row functions. A row
 * works out the impulse it wants from the velocity changes that earlier rows left in its two
 * bodies, clamps the running total to its limits, then applies what remains to both bodies. The
 * solver override installs these functions just before the iterations start. Results must round as
 * Bullet's do, so the order of operations matters.
 */
#include "engine/physics/row_solver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

#if defined(__SSE2__)
namespace {

// The fourth lane of a vector is padding: loaded, never stored back. Bullet's vectors here are
// only 8-byte aligned.
inline __m128 Load(const btVector3& _v) { return _mm_loadu_ps(_v.m_floats); }

// Writes lanes 0 and 1 together, then lane 2 alone, so the destination's fourth float keeps its
// value.
inline void StoreXyz(btVector3& _v, __m128 _value) {
  _mm_storel_pi(reinterpret_cast<__m64*>(_v.m_floats), _value);
  _mm_store_ss(_v.m_floats + 2, _mm_shuffle_ps(_value, _value, _MM_SHUFFLE(2, 2, 2, 2)));
}

// x*x' + y*y' + z*z', added left to right as the scalar code does.
inline float Dot(__m128 _a, __m128 _b) {
  // Float sums depend on order: 1e8 - 1e8 + 1 gives 1 from the left, but 0 if the last two are
  // added first.
  const __m128 p = _mm_mul_ps(_a, _b);
  const __m128 xy = _mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(xy, _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2))));
}

inline void ApplyImpulse(btSolverBody& _body, const btVector3& _normal, const btVector3& _angular, float _impulse) {
  if (!_body.m_originalBody) return;  // a static or absent side takes nothing
  const __m128 impulse = _mm_set1_ps(_impulse);
  const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(_normal), Load(_body.m_invMass)), impulse),
                                   Load(_body.m_linearFactor));
  StoreXyz(_body.m_deltaLinearVelocity, _mm_add_ps(Load(_body.m_deltaLinearVelocity), linear));
  const __m128 angular = _mm_mul_ps(Load(_angular), _mm_mul_ps(impulse, Load(_body.m_angularFactor)));
  StoreXyz(_body.m_deltaAngularVelocity, _mm_add_ps(Load(_body.m_deltaAngularVelocity), angular));
}

// The impulse the row asks for before clamping.
inline float Unclamped(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c) {
  float delta = _c.m_rhs - _c.m_appliedImpulse * _c.m_cfm;
  const float velA = Dot(Load(_c.m_contactNormal1), Load(_a.m_deltaLinearVelocity)) +
                     Dot(Load(_c.m_relpos1CrossNormal), Load(_a.m_deltaAngularVelocity));
  const float velB = Dot(Load(_c.m_contactNormal2), Load(_b.m_deltaLinearVelocity)) +
                     Dot(Load(_c.m_relpos2CrossNormal), Load(_b.m_deltaAngularVelocity));
  // Subtracted one by one, as subtracting the sum could round differently. With rhs 2, nothing
  // applied yet, velA 3, velB 1 and m_jacDiagABInv 0.5, delta is 2 - 1.5 - 0.5 = 0.
  delta -= velA * _c.m_jacDiagABInv;
  delta -= velB * _c.m_jacDiagABInv;
  return delta;
}

// The result is the impulse turned back into a velocity error: 0.5 with m_jacDiagABInv 0.25 gives
// 2.
inline float Finish(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c, float _delta) {
  ApplyImpulse(_a, _c.m_contactNormal1, _c.m_angularComponentA, _delta);
  ApplyImpulse(_b, _c.m_contactNormal2, _c.m_angularComponentB, _delta);
  // Worked in double, as the solver's residual has always been.
  return static_cast<float>(_delta * (1. / _c.m_jacDiagABInv));
}

btScalar RowBetweenLimits(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c) {
  float delta = Unclamped(_a, _b, _c);
  // The limits bound the running total, not this pass's share. With 3 applied, delta 4 and an
  // upper limit of 5, delta becomes 2 and the total 5.
  const float sum = _c.m_appliedImpulse + delta;
  if (sum < _c.m_lowerLimit) {
    delta = _c.m_lowerLimit - _c.m_appliedImpulse;
    _c.m_appliedImpulse = _c.m_lowerLimit;
  } else if (sum > _c.m_upperLimit) {
    delta = _c.m_upperLimit - _c.m_appliedImpulse;
    _c.m_appliedImpulse = _c.m_upperLimit;
  } else {
    _c.m_appliedImpulse = sum;
  }
  return Finish(_a, _b, _c, delta);
}

btScalar RowAboveLowerLimit(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c) {
  float delta = Unclamped(_a, _b, _c);
  const float sum = _c.m_appliedImpulse + delta;
  // With a lower limit of 0, 1 applied and delta -3, delta becomes -1 and the total 0: the row
  // takes back its earlier push but never pulls.
  if (sum < _c.m_lowerLimit) {
    delta = _c.m_lowerLimit - _c.m_appliedImpulse;
    _c.m_appliedImpulse = _c.m_lowerLimit;
  } else {
    _c.m_appliedImpulse = sum;
  }
  return Finish(_a, _b, _c, delta);
}

}  // namespace

#endif

btSingleConstraintRowSolver RowSolver::BetweenLimits() {
#if defined(__SSE2__)
  return &RowBetweenLimits;
#else
  return nullptr;
#endif
}

btSingleConstraintRowSolver RowSolver::AboveLowerLimit() {
#if defined(__SSE2__)
  return &RowAboveLowerLimit;
#else
  return nullptr;
#endif
}

btScalar RowSolver::solveGroupCacheFriendlyIterations(btCollisionObject** _bodies, int _numBodies,
                                                      btPersistentManifold** _manifolds, int _numManifolds,
                                                      btTypedConstraint** _constraints, int _numConstraints,
                                                      const btContactSolverInfo& _info, btIDebugDraw* _debugDrawer) {
  // The set-up just before chose Bullet's scalar rows.
  if (btSingleConstraintRowSolver row = BetweenLimits()) setConstraintRowSolverGeneric(row);
  // Must precede the base call, whose loop goes through the installed pointers. A null row leaves
  // Bullet's own in place.
  if (btSingleConstraintRowSolver row = AboveLowerLimit()) setConstraintRowSolverLowerLimit(row);
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      _bodies, _numBodies, _manifolds, _numManifolds, _constraints, _numConstraints, _info, _debugDrawer);
}

}  // namespace eng
