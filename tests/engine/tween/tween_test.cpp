/*
 * Exercises single tweens: their timing, loops, callbacks, targets and the handles that control
 * them. Tests create tweens on a mover object or on plain variables, step a world by whole frames
 * of a sixtieth of a second and compare the value reached with the curve at that time. Several
 * tests kill, complete or destroy things in the middle of a frame, because the manager must
 * survive changes to its tweens while it walks through them. The time scale matters only to tweens
 * that were not switched to real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

using eng::Ease;
using eng::LoopType;
using eng::Tweens::LocalMoveX;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int _n) {
    for (int i = 0; i < _n; ++i) world.Step(kDt);
  }
  float X() const { return mover->transform.GetLocalPosition().x; }
  void SetX(float _x) { mover->transform.SetLocalPosition({_x, 0.0f, 0.0f}); }
  size_t Live() { return world.Tweens().ActiveCount(); }

  // The world comes before the mover so that it exists when Create runs.
  eng::World world;
  eng::GameObject* mover = eng::GameObject::Create("Mover");
};

// Counts every callback of one tween.
struct Calls {
  int start = 0, update = 0, step = 0, complete = 0, kill = 0;
  // The callbacks point back at this object, so it must stay in place for as long as the tween can
  // still call them. The handle is returned so that more settings can be chained.
  eng::TweenHandle Watch(eng::TweenHandle _h) {
    return _h.OnStart([this] { ++start; })
        .OnUpdate([this] { ++update; })
        .OnStepComplete([this] { ++step; })
        .OnComplete([this] { ++complete; })
        .OnKill([this] { ++kill; });
  }
};

// A component that starts a tween from its Update (the way game code does).
class StartsTweenInUpdate : public eng::Component {
 public:
  eng::TweenHandle made;
  void Update() override {
    // The handle starts out empty, so the first Update makes the tween, and later ones leave it
    // alone while the handle still holds it.
    if (!made.Get()) made = LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::LINEAR);
  }
};

}  // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  auto h = LocalMoveX(&mover->transform, 3.0f, 1.0f);
  Frames(30);
  // Half way through time the default curve is at 1 - 0.5 * 0.5 = 0.75 of the distance.
  EXPECT_NEAR(X(), 3.0f * 0.75f, 1e-3f);
  Frames(30);
  // Compared exactly: the last frame must write the goal itself, not a value computed from summed
  // float steps.
  EXPECT_EQ(X(), 3.0f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(h.IsComplete());
  EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Calls calls;
  // The delay covers frames 1 to 30 and the move frames 31 to 90.
  auto h = calls.Watch(LocalMoveX(&mover->transform, 10.0f, 1.0f).SetEase(Ease::LINEAR).SetDelay(0.5f));
  Frames(15);
  EXPECT_EQ(calls.start, 0);
  SetX(4.0f);  // moved by something else during the delay
  Frames(15);
  EXPECT_EQ(calls.start, 1);
  Frames(30);
  EXPECT_NEAR(X(), 7.0f, 1e-3f);  // halfway from 4, not from 0
  // Elapsed leaves the delay out: one second has been stepped, but half of it was waiting.
  EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_EQ(calls.start, 1);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_EQ(calls.kill, 1);
}

TEST_F(TweenTest, LoopTypesShapeEveryLoop) {
  struct Case {
    LoopType type;
    float atQuarter, atOneAndAQuarter, atEnd;
  };
  // The samples fall at 0.25 s, 1.25 s and after the end at 2 s. An incremental loop starts where
  // the last one stopped, so its second pass runs from 1 to 2 and shows 1.25 at a quarter. A yoyo
  // runs back from 1 and shows 0.75.
  const Case cases[] = {
      {LoopType::RESTART, 0.25f, 0.25f, 1.0f},
      {LoopType::YOYO, 0.25f, 0.75f, 0.0f},
      {LoopType::INCREMENTAL, 0.25f, 1.25f, 2.0f},
  };
  for (const Case& c : cases) {
    SetX(0.0f);
    Calls calls;
    calls.Watch(LocalMoveX(&mover->transform, 1.0f, 1.0f).SetEase(Ease::LINEAR).SetLoops(2, c.type));
    Frames(15);
    EXPECT_NEAR(X(), c.atQuarter, 1e-3f) << static_cast<int>(c.type);
    Frames(60);
    EXPECT_NEAR(X(), c.atOneAndAQuarter, 1e-3f) << static_cast<int>(c.type);
    Frames(60);
    EXPECT_EQ(X(), c.atEnd) << static_cast<int>(c.type);
    EXPECT_EQ(calls.step, 2);
    EXPECT_EQ(calls.complete, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndNeverComplete) {
  Calls calls;
  auto h = calls.Watch(LocalMoveX(&mover->transform, 1.0f, 0.5f).SetLoops(-1));
  Frames(600);
  EXPECT_TRUE(h.IsActive());
  // 600 frames are 10 s, which holds 20 loops of 0.5 s. A loop lost or doubled through float drift
  // would show here.
  EXPECT_EQ(calls.step, 20);
  h.Kill();
  // OnKill runs inside Kill itself, before another frame is stepped.
  EXPECT_EQ(calls.kill, 1);
  EXPECT_EQ(calls.complete, 0);
  Frames(1);
  EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, RealTimeTweensIgnoreAPausedClock) {
  float game = 0.0f, real = 0.0f;
  eng::Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float _v) { game = _v; }).SetEase(Ease::LINEAR);
  eng::Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float _v) { real = _v; }).SetEase(Ease::LINEAR).SetUpdate(true);
  eng::Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
  eng::Time::timeScale = 1.0f;
  // The game tween begins its second only now, so it is at half when the real-time one, with 60
  // frames behind it, is done.
  Frames(30);
  EXPECT_NEAR(game, 0.5f, 1e-3f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
  Calls calls;
  auto h = calls.Watch(eng::Tweens::Move(&mover->transform, {5, 0, 0}, 1.0f));
  Frames(10);
  // Taken before the object goes, so that the later comparison catches a single extra update.
  const int updates = calls.update;
  eng::Destroy(mover);
  Frames(120);
  EXPECT_EQ(calls.update, updates);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_EQ(calls.kill, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Live(), 0u);
  h.Kill(true);  // the handle outlives the object and the tween
  h.Complete();
  EXPECT_EQ(calls.complete, 0);
}

TEST_F(TweenTest, OwnerOfAValueTweenIsItsTarget) {
  auto* owner = eng::GameObject::Create("Owner");
  float v = 0.0f;
  bool completed = false;
  // The owner plays no part in the value, which lives in v; it ties the life of the tween to an
  // object.
  eng::Tweens::To<float>(owner, [&] { return v; }, [&](float _v) { v = _v; }, 1.0f, 1.0f)
      .OnComplete([&] { completed = true; });
  EXPECT_TRUE(eng::Tweens::IsTweening(owner));
  Frames(30);
  // The value must freeze here. A tween that ignored its owner would reach 1 in the 60 frames that
  // follow and report completion.
  const float reached = v;
  eng::Destroy(owner);
  Frames(60);
  EXPECT_EQ(v, reached);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbacksMayKillTweens) {
  // Its own tween from OnUpdate.
  {
    Calls calls;
    // Declared first so that the callback can capture the handle by reference; it is assigned
    // before any frame runs the callback.
    eng::TweenHandle self;
    self = calls.Watch(LocalMoveX(&mover->transform, 1.0f, 1.0f)).OnUpdate([&] { self.Kill(); });
    Frames(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(calls.complete, 0);
    // Three frames are stepped, yet the kill is reported once.
    EXPECT_EQ(calls.kill, 1);
  }
  // Another tween, and then everything, from OnComplete.
  {
    auto other = LocalMoveX(&mover->transform, 5.0f, 10.0f);
    auto third = eng::Tweens::Scale(&mover->transform, 2.0f, 10.0f);
    // Fires in frame 6, while the manager is going through its tweens. The first kill hits one
    // that may still be in the current pass, and KillAll then meets it again already dead.
    eng::Tweens::DelayedCall(0.1f, [&] {
      other.Kill();
      eng::Tweens::KillAll();
    });
    Frames(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(Live(), 0u);
  }
  // Completing itself from its own OnUpdate lands on the end once.
  {
    Calls calls;
    eng::TweenHandle self;
    // Complete is called while the tween is being updated. It must neither run the end twice nor
    // call itself without stopping through OnUpdate.
    self = calls.Watch(LocalMoveX(&mover->transform, 7.0f, 1.0f)).OnUpdate([&] { self.Complete(); });
    Frames(2);
    EXPECT_EQ(X(), 7.0f);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1);
  }
}

TEST_F(TweenTest, KillAndCompleteFromOutside) {
  struct Case {
    const char* name;
    void (*act)(const eng::TweenHandle&);
    // A negative value marks a case where x must stay where the act found it; it is not a position
    // to reach.
    float x;
    int complete;
  };
  const Case cases[] = {
      {"kill", [](const eng::TweenHandle& _h) { _h.Kill(); }, -1.0f, 0},
      {"kill completing", [](const eng::TweenHandle& _h) { _h.Kill(true); }, 4.0f, 1},
      {"complete", [](const eng::TweenHandle& _h) { _h.Complete(); }, 4.0f, 1},
  };
  for (const Case& c : cases) {
    SetX(0.0f);
    Calls calls;
    auto h = calls.Watch(LocalMoveX(&mover->transform, 4.0f, 1.0f));
    Frames(6);
    const float before = X();
    c.act(h);
    c.act(h);  // twice: the second call finds a finished tween
    EXPECT_EQ(X(), c.x < 0.0f ? before : c.x) << c.name;
    EXPECT_EQ(calls.complete, c.complete) << c.name;
    EXPECT_EQ(calls.kill, 1) << c.name;
    // Enough frames for the whole move, so a tween that was still alive would be seen moving on.
    Frames(60);
    EXPECT_EQ(X(), c.x < 0.0f ? before : c.x) << c.name;
  }
}

TEST_F(TweenTest, FinishedAndEmptyHandlesDoNothing) {
  auto h = LocalMoveX(&mover->transform, 1.0f, 0.1f);
  Frames(10);
  ASSERT_FALSE(h.IsActive());
  bool called = false;
  // None of these may wake the finished tween: a late OnComplete is not called after the fact, and
  // endless loops do not restart it.
  h.OnComplete([&] { called = true; }).SetLoops(-1).Play();
  h.Complete();
  Frames(10);
  EXPECT_FALSE(called);
  // A default handle refers to no tween. Its setters must still return something to chain on, and
  // its queries give false or 0.
  eng::TweenHandle empty;
  empty.SetEase(Ease::LINEAR).OnComplete([&] { called = true; }).Kill(true);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0.0f);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, HandlesCapturedByTheirOwnCallbacksAreLetGo) {
  // Each tween holds a callback holding a handle to itself; the leak checker sees any cycle left.
  auto done = LocalMoveX(&mover->transform, 1.0f, 0.1f);
  // Capturing the handle by value closes a ring from tween to callback to handle and back. It is
  // broken only if the tween lets go of its callbacks when it ends. The three tweens here end in
  // three ways: by completing, by a kill and with the world.
  done.OnComplete([done] { (void)done.IsActive(); });
  auto killed = LocalMoveX(&mover->transform, 1.0f, 1.0f).SetLoops(-1);
  killed.OnUpdate([killed] { (void)killed.Elapsed(); });
  auto forever = eng::Tweens::Sequence().AppendInterval(1.0f).SetLoops(-1);
  forever.OnStepComplete([forever] { (void)forever.Elapsed(); });  // still running when the world goes
  Frames(10);
  killed.Kill();
  Frames(1);
  EXPECT_FALSE(done.IsActive());
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, BrokenFrameTimesDoNotMoveTweens) {
  auto h = LocalMoveX(&mover->transform, 1.0f, 1.0f).SetEase(Ease::LINEAR);
  Frames(30);
  // Feeds the manager directly, since the frames stepped elsewhere have a sound length. A NaN
  // added once would stay in the elapsed time for good, and an infinite step would finish the
  // tween at once. Both calls must leave it at 0.5 s.
  world.Tweens().Update(std::numeric_limits<float>::quiet_NaN(), -1.0f);
  world.Tweens().Update(std::numeric_limits<float>::infinity(), 0.0f);
  EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
  auto h = LocalMoveX(&mover->transform, 1.0f, 1.0f).SetEase(Ease::LINEAR);
  Frames(15);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  // Without the pause these 30 frames would have carried x to 0.75. The later 15 frames then add
  // just their own quarter second.
  Frames(30);
  EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-4f);
  EXPECT_NEAR(X(), 0.25f, 1e-3f);
  h.Play();
  Frames(15);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, TweensMadeDuringAFrameAdvanceFromTheNextOne) {
  float made = -1.0f;
  eng::Tweens::DelayedCall(0.5f, [&] {
    // Created in frame 30 while the manager is in its pass. The value is first written in frame
    // 31, with one frame's worth of progress. The inner callback refers to the test's own
    // variable, which outlives the delayed call.
    eng::Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float _v) { made = _v; }).SetEase(Ease::LINEAR);
  });
  Frames(30);
  EXPECT_EQ(made, -1.0f);  // made in this frame's pass: not run yet
  Frames(1);
  EXPECT_NEAR(made, kDt, 1e-5f);

  auto* c = mover->AddComponent<StartsTweenInUpdate>();
  SetX(0.0f);
  // The tween is made in Update rather than inside the tween pass, and the same rule holds: x does
  // not move until the following frame.
  Frames(1);  // Start, then Update makes the tween
  ASSERT_TRUE(c->made.IsActive());
  EXPECT_EQ(X(), 0.0f);
  Frames(1);
  EXPECT_NEAR(X(), kDt, 1e-5f);
}

TEST_F(TweenTest, RelativeEndsAndCounters) {
  SetX(2.0f);
  // The 3 is an offset here, so the move goes from 2 to 5.
  LocalMoveX(&mover->transform, 3.0f, 0.5f).SetRelative();
  int counter = 100;
  std::vector<int> seen;
  eng::Tweens::To(nullptr, [&] { return counter; },
                       [&](int _v) {
                         counter = _v;
                         seen.push_back(_v);
                       },
                       0, 1.0f)
      .SetEase(Ease::LINEAR);
  Frames(30);
  EXPECT_EQ(X(), 5.0f);
  // The whole number must come out as exactly 50, although 30 float steps need not add up to
  // exactly half a second.
  EXPECT_EQ(counter, 50);
  Frames(30);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));  // counts down, never back up
}

TEST_F(TweenTest, RotationsTakeTheWayAsked) {
  auto& t = mover->transform;
  // Degrees between the rotation now and a yaw of `_deg`.
  auto offYaw = [&](float _deg) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    float d = std::abs(glm::dot(t.GetLocalRotation(), eng::EulerToQuat({0, _deg, 0})));
    // Rounding can lift the dot product slightly above 1, where acos gives NaN; the cap prevents
    // that.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
  };
  struct Case {
    eng::RotateMode mode;
    glm::vec3 euler;
    bool relative;
    float halfway;  // degrees of yaw at half time (linear)
  };
  // The end alone cannot tell the modes apart, so the halfway yaw does. A goal of 270 the short
  // way is -90, which is -45 at half time, or 315. The full turns end where they began and must
  // pass through 180. LOCAL_AXIS_ADD adds its turn without being marked relative.
  const Case cases[] = {
      {eng::RotateMode::FAST, {0, 270, 0}, false, 315.0f},  // -90 the short way, not +270
      {eng::RotateMode::FAST_BEYOND_360, {0, 360, 0}, true, 180.0f},
      {eng::RotateMode::LOCAL_AXIS_ADD, {0, 360, 0}, false, 180.0f},
  };
  for (const Case& c : cases) {
    // Back to no rotation, with w given first, because each case counts its degrees from zero.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    eng::Tweens::LocalRotate(&t, c.euler, 1.0f, c.mode).SetEase(Ease::LINEAR).SetRelative(c.relative);
    Frames(30);
    EXPECT_LT(offYaw(c.halfway), 0.2f) << static_cast<int>(c.mode);
    Frames(30);
    glm::quat end = eng::EulerToQuat(c.euler);
    // A full turn may come back as the negated quaternion, hence the absolute value again.
    EXPECT_NEAR(std::abs(glm::dot(t.GetLocalRotation(), end)), 1.0f, 1e-4f) << static_cast<int>(c.mode);
  }
  // A quaternion goal: the shorter arc from the world rotation.
  t.SetLocalRotation(eng::EulerToQuat({0, 10, 0}));
  // From 10 to 350 the short arc is 20 degrees backwards through 0, so half time is at yaw 0. The
  // long way would be at 180.
  eng::Tweens::Rotate(&t, eng::EulerToQuat({0, 350, 0}), 1.0f).SetEase(Ease::LINEAR);
  Frames(30);
  EXPECT_LT(offYaw(0.0f), 0.2f);
}

TEST_F(TweenTest, ScaleAndMoveFollowTheirTransforms) {
  auto* child = eng::GameObject::Create("Child", &mover->transform);
  // Moving the parent puts the child at world x = 10. The goals of Move and MoveZ are world
  // positions: taken as local ones, they would end at x = 20.
  mover->transform.SetLocalPosition({10, 0, 0});
  eng::Tweens::Move(&child->transform, {10, 4, 0}, 0.5f);
  // Move's goal has z at 0 and this one asks for 2. The final z of 2 shows that the tween made
  // later keeps its axis.
  eng::Tweens::MoveZ(&child->transform, 2.0f, 0.5f);  // another axis at the same time
  eng::Tweens::Scale(&child->transform, 3.0f, 0.5f);
  Frames(30);
  EXPECT_NEAR(glm::distance(child->transform.GetPosition(), glm::vec3(10, 4, 2)), 0.0f, 1e-4f);
  EXPECT_EQ(child->transform.GetLocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsExactly) {
  const glm::vec3 home{1.5f, -2.0f, 0.25f};
  const glm::vec3 strength{0.3f, 0.0f, 1.0f};
  auto run = [&](uint64_t _seed, bool _snap) {
    // Seeded before the shake is created, so equal seeds must give equal paths.
    eng::Random::Seed(_seed);
    mover->transform.SetLocalPosition(home);
    std::vector<glm::vec3> path;
    bool completed = false;
    eng::Tweens::ShakePosition(&mover->transform, 1.0f, strength, 10, 90.0f, _snap)
        .OnUpdate([&] { path.push_back(mover->transform.GetLocalPosition()); })
        .OnComplete([&] { completed = true; });
    // One frame more than the 60 of its duration, so the shake is surely over when its completion
    // is checked.
    Frames(61);
    EXPECT_TRUE(completed);
    EXPECT_EQ(mover->transform.GetLocalPosition(), home);
    return path;
  };
  auto a = run(7, false);
  bool moved = false;
  for (const glm::vec3& p : a) {
    glm::vec3 d = glm::abs(p - home);
    EXPECT_LE(d.x, strength.x + 1e-5f);
    // An axis with no strength must not move at all, so this is compared exactly.
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_LE(d.z, strength.z + 1e-5f);
    // The bounds above would also hold for a shake that did nothing; this asks for at least one
    // visible offset.
    moved = moved || d.z > 0.05f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(run(7, false), a);  // one seed, one shake
  // Snapping rounds the offset, not the position: home has x at 1.5, which rounding the position
  // itself would change.
  for (const glm::vec3& p : run(7, true)) {
    glm::vec3 d = p - home;
    EXPECT_EQ(d.x, 0.0f);  // 0.3 rounds away
    EXPECT_LE(std::abs(d.z), 1.0f);
  }
}

TEST_F(TweenTest, KillByTargetFindsTheObjectAndItsComponents) {
  auto* other = eng::GameObject::Create("Other");
  // No frame is stepped in this test, so the component's own Update does not add a third tween to
  // the count.
  auto* comp = mover->AddComponent<StartsTweenInUpdate>();
  float v = 0.0f;
  LocalMoveX(&mover->transform, 1.0f, 1.0f);
  eng::Tweens::To<float>(comp, [&] { return v; }, [&](float _v) { v = _v; }, 1.0f, 1.0f);
  auto keep = LocalMoveX(&other->transform, 1.0f, 1.0f);
  // The two are the move of the mover's transform and the value tween owned by the component.
  // Tweens that aim at a part of an object are found through the object.
  EXPECT_EQ(eng::Tweens::Kill(mover), 2);
  EXPECT_TRUE(keep.IsActive());
  EXPECT_FALSE(eng::Tweens::IsTweening(mover));
  EXPECT_EQ(eng::Tweens::Kill(&other->transform), 1);
}
