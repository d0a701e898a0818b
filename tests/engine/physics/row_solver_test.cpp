// The four-lane solver rows must give Bullet's scalar rows' results bit for bit: any difference
// would make the simulation drift from one build to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/physics/row_solver.h"

namespace {

// Compares the bytes because == calls 0.0 and -0.0 equal and a NaN different from itself.
bool SameBits(float _a, float _b) { return std::memcmp(&_a, &_b, sizeof(float)) == 0; }

void ExpectSame(const btVector3& _a, const btVector3& _b, const char* _what) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(_a[i], _b[i])) << _what << "[" << i << "]: " << _a[i] << " vs " << _b[i];
}

TEST(RowSolver, GivesBulletsScalarResultsBitForBit) {
  // A null function means there is no four-lane version to compare; going on would call through
  // it.
  if (!eng::RowSolver::BetweenLimits()) GTEST_SKIP() << "four-lane rows not built here";
  btSequentialImpulseConstraintSolver bullet;
  btSphereShape sphere(0.5f);
  btRigidBody rigid(1.0f, nullptr, &sphere);
  // The fixed seed gives the same rows on each run, so a failure at a given index can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  auto vec = [&] { return btVector3(value(rng), value(rng), value(rng)); };
  struct Row {
    const char* what;
    btSingleConstraintRowSolver ours, theirs;
  };
  const Row rows[] = {
      {"between limits", eng::RowSolver::BetweenLimits(), bullet.getScalarConstraintRowSolverGeneric()},
      {"above the lower limit", eng::RowSolver::AboveLowerLimit(), bullet.getScalarConstraintRowSolverLowerLimit()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (int i = 0; i < 400; ++i) {
      btSolverBody a, b;
      for (btSolverBody* s : {&a, &b}) {
        // Members not filled in below, such as the push and turn velocities, would otherwise hold
        // indeterminate values.
        std::memset(static_cast<void*>(s), 0, sizeof(btSolverBody));
        s->m_deltaLinearVelocity = vec();
        s->m_deltaAngularVelocity = vec();
        s->m_invMass = vec().absolute();
        s->m_linearFactor = btVector3(1, i % 3 ? 1.0f : 0.0f, 1);  // sometimes a frozen axis
        s->m_angularFactor = btVector3(1, 1, i % 5 ? 1.0f : 0.0f);
        s->m_originalBody = &rigid;
      }
      // Bullet applies an impulse only to a solver body that has an original body, so b must keep
      // its velocities here.
      if (i % 4 == 0) b.m_originalBody = nullptr;  // against something static
      btSolverConstraint c;
      std::memset(static_cast<void*>(&c), 0, sizeof(c));
      c.m_relpos1CrossNormal = vec();
      c.m_contactNormal1 = vec();
      c.m_relpos2CrossNormal = vec();
      c.m_contactNormal2 = -c.m_contactNormal1;
      c.m_angularComponentA = vec();
      c.m_angularComponentB = vec();
      c.m_appliedImpulse = value(rng);
      // Stays between 0.1 and 3.1. At zero the velocity terms would drop out of the impulse and go
      // untested.
      c.m_jacDiagABInv = 0.1f + std::abs(value(rng));
      c.m_rhs = value(rng);
      c.m_cfm = 0.01f * value(rng);
      // Narrow limits on some rows so both clamps are taken as well as the free case.
      const float width = i % 3 == 0 ? 0.05f : 10.0f;
      c.m_lowerLimit = -width;
      c.m_upperLimit = width;
      // Solving a row changes both bodies and the applied impulse in place, so the second solver
      // needs copies taken before the first one runs.
      btSolverBody a2 = a, b2 = b;
      btSolverConstraint c2 = c;
      const float ours = row.ours(a, b, c);
      const float theirs = row.theirs(a2, b2, c2);
      ASSERT_TRUE(SameBits(ours, theirs)) << "residual " << ours << " vs " << theirs << " at " << i;
      ASSERT_TRUE(SameBits(c.m_appliedImpulse, c2.m_appliedImpulse)) << i;
      ExpectSame(a.m_deltaLinearVelocity, a2.m_deltaLinearVelocity, "a linear");
      ExpectSame(a.m_deltaAngularVelocity, a2.m_deltaAngularVelocity, "a angular");
      ExpectSame(b.m_deltaLinearVelocity, b2.m_deltaLinearVelocity, "b linear");
      ExpectSame(b.m_deltaAngularVelocity, b2.m_deltaAngularVelocity, "b angular");
      // ExpectSame records a failure without leaving the test; stopping here avoids hundreds of
      // repeats of one mismatch.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
