/*
 * Exercises sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * single tween. Each test builds a sequence, steps a world in fixed frames and then looks at the
 * mover's x, the names its callbacks logged or the number of active tweens. Steps are what move
 * the timeline; apart from them, Kill and Complete act directly when called. The expected times
 * are therefore sums of the frames stepped since the sequence was built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

using eng::Ease;
using eng::LoopType;
using eng::Tweens::LocalMoveX;
using eng::Tweens::Sequence;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SequenceTest : public ::testing::Test {
 protected:
  void Frames(int _n) {
    for (int i = 0; i < _n; ++i) world.Step(kDt);
  }
  // The added half rounds to the nearest frame: 0.75 s gives 45.5, cut to 45, and a product that
  // falls just short of a whole number does not lose a frame.
  void Seconds(float _s) { Frames(static_cast<int>(_s * 60.0f + 0.5f)); }
  float X() const { return mover->transform.GetLocalPosition().x; }
  eng::TweenHandle Linear(float _x, float _duration) {
    return LocalMoveX(&mover->transform, _x, _duration).SetEase(Ease::LINEAR);
  }
  // A callback that notes its name and the sequence time it ran at.
  eng::TweenCallback Note(std::string _name) {
    // The name is copied into the closure because the callback runs long after this function
    // returns. Repeated runs add repeated entries, so the log shows order and count.
    return [this, _name] { log.push_back(_name); };
  }

  // Declared before the mover so that the world exists when Create runs.
  eng::World world;
  eng::GameObject* mover = eng::GameObject::Create("Mover");
  std::vector<std::string> log;
};

}  // namespace

TEST_F(SequenceTest, PlacesItemsOnOneTimeline) {
  // a [0, 1]; d [0.25, 0.75]; b and c [1, 1.5]; an interval to 2.5; then the end callback.
  std::vector<std::pair<std::string, float>> starts;
  eng::SequenceHandle s = Sequence();
  // The handle is captured by reference and read when the callback runs, so Elapsed gives the
  // sequence time of that moment. The name is captured by value, since the parameter is gone by
  // then.
  auto at = [&](const char* _n) { return [&, _n] { starts.push_back({_n, s.Elapsed()}); }; };
  // Append places a at 0 and b at 1, where a ends. Join gives c the start of b, and Insert puts d
  // at an absolute 0.25 without moving the end. The interval then stretches the end from 1.5 to
  // 2.5, where the last callback sits.
  s.Append(eng::Tweens::Value(nullptr, 0, 1, 1.0f, [](float) {}).OnStart(at("a")))
      .Append(eng::Tweens::Value(nullptr, 0, 1, 0.5f, [](float) {}).OnStart(at("b")))
      .Join(eng::Tweens::Value(nullptr, 0, 1, 0.5f, [](float) {}).OnStart(at("c")))
      .Insert(0.25f, eng::Tweens::Value(nullptr, 0, 1, 0.5f, [](float) {}).OnStart(at("d")))
      .AppendInterval(1.0f)
      .AppendCallback(at("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(world.Tweens().ActiveCount(), 1u);  // the children belong to the sequence
  Seconds(3.0f);
  const std::vector<std::pair<std::string, float>> expected = {
      {"a", 0.0f}, {"d", 0.25f}, {"b", 1.0f}, {"c", 1.0f}, {"end", 2.5f}};
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(starts[i].first, expected[i].first);
    // Reached in the frame that first gets there.
    EXPECT_GE(starts[i].second, expected[i].second - 1e-5f) << starts[i].first;
    EXPECT_LE(starts[i].second, expected[i].second + kDt + 1e-5f) << starts[i].first;
  }
  EXPECT_FALSE(s.IsActive());
}

// Each prepend goes in front of everything added so far: b pushes a from 0 to 0.5, then the
// interval pushes b to 0.25 and a to 0.75.
TEST_F(SequenceTest, PrependShiftsWhatIsThere) {
  // b [0.25, 0.75], then a [0.75, 1.75].
  auto s = Sequence()
               .Append(Linear(1.0f, 1.0f).OnStart(Note("a")))
               .Prepend(eng::Tweens::Value(nullptr, 0, 1, 0.5f, [](float) {}).OnStart(Note("b")))
               .PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
  Seconds(0.2f);
  EXPECT_TRUE(log.empty());
  // Now at 0.7 s, just before a begins, so x must still be untouched.
  Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(X(), 0.0f);
  Seconds(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  Seconds(1.0f);
  EXPECT_EQ(X(), 1.0f);
}

// Time decides the order first: "end" is added before the others but runs last, at 1.0. Callbacks
// at the same time, x and y, keep the order in which they were added.
TEST_F(SequenceTest, CallbacksRunInOrderAndTheEndOneOnce) {
  int completes = 0;
  Sequence()
      .Append(Linear(1.0f, 1.0f))
      .AppendCallback(Note("end"))
      .InsertCallback(0.5f, Note("x"))
      .InsertCallback(0.5f, Note("y"))
      .InsertCallback(0.0f, Note("zero"))
      .OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
  Seconds(2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "x", "y", "end"}));
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, LaterTweensStartWhereEarlierOnesEnded) {
  // Up and back down, the way a bobbing key or a gain label does it.
  Sequence().Append(Linear(2.0f, 0.5f)).AppendInterval(0.5f).Append(Linear(-1.0f, 0.5f));
  Seconds(0.25f);
  EXPECT_NEAR(X(), 1.0f, 1e-3f);
  // At 0.75 s the timeline is inside the pause. The last tween must read its start of 2 when its
  // turn comes; reading it while the sequence was built would have given 0.
  Seconds(0.5f);
  EXPECT_EQ(X(), 2.0f);
  Seconds(0.5f);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);  // halfway from 2 to -1
  Seconds(0.5f);
  EXPECT_EQ(X(), -1.0f);
}

TEST_F(SequenceTest, LoopsRestartOrRunBack) {
  struct Case {
    LoopType type;
    float atOneAndAQuarter, atEnd;
  };
  // At 1.25 s the second loop is a quarter through: a restart gives 0.25, and running back from 1
  // gives 0.75. After two loops the yoyo is back at its start.
  const Case cases[] = {{LoopType::RESTART, 0.25f, 1.0f}, {LoopType::YOYO, 0.75f, 0.0f}};
  for (const Case& c : cases) {
    // The restart case leaves x at 1, and the next case has to begin from 0 again.
    mover->transform.SetLocalPosition(glm::vec3(0.0f));
    log.clear();
    int steps = 0;
    Sequence()
        .Append(Linear(1.0f, 1.0f))
        .InsertCallback(0.5f, Note("mid"))
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    Seconds(1.25f);
    EXPECT_NEAR(X(), c.atOneAndAQuarter, 1e-3f) << static_cast<int>(c.type);
    Seconds(1.0f);
    EXPECT_EQ(X(), c.atEnd) << static_cast<int>(c.type);
    EXPECT_EQ(log.size(), 2u) << static_cast<int>(c.type);  // once per loop, either way
    EXPECT_EQ(steps, 2) << static_cast<int>(c.type);
  }
}

TEST_F(SequenceTest, EndlessRestartingLoopRewindsItsParts) {
  // The key's idle loop: a spin, a rise over the first half and a fall over the second.
  auto& view = mover->transform;
  const float period = 2.0f;
  auto s = Sequence()
               .Append(eng::Tweens::LocalRotate(&view, {0, 360, 0}, period, eng::RotateMode::FAST_BEYOND_360)
                           .SetRelative()
                           .SetEase(Ease::LINEAR))
               .Join(eng::Tweens::LocalMoveY(&view, 0.2f, period * 0.5f).SetEase(Ease::IN_SINE))
               .Insert(period * 0.5f, eng::Tweens::LocalMoveY(&view, 0.0f, period * 0.5f).SetEase(Ease::OUT_SINE))
               .SetLoops(-1);
  // Each pass looks at the peak at 1 s, a point on the way down at 1.5 s and the loop's end at 2
  // s. The end and the rewound start both have y at 0, so the last check holds on either side of
  // the wrap. Later passes would fail if the parts were not rewound.
  for (int loop = 0; loop < 3; ++loop) {
    Seconds(period * 0.5f);
    EXPECT_NEAR(view.GetLocalPosition().y, 0.2f, 1e-4f) << loop;
    Seconds(period * 0.25f);
    EXPECT_GT(view.GetLocalPosition().y, 0.0f) << loop;
    EXPECT_LT(view.GetLocalPosition().y, 0.2f) << loop;
    Seconds(period * 0.25f);
    EXPECT_NEAR(view.GetLocalPosition().y, 0.0f, 1e-4f) << loop;
  }
  EXPECT_TRUE(s.IsActive());
  s.Kill();
  // One more step lets the killed sequence leave the manager's count.
  Frames(1);
  EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillWithoutCompletingSkipsWhatIsLeft) {
  struct Case {
    bool complete;
    std::vector<std::string> log;
  };
  // Killing with completion first plays what is left, so the pending callback runs, then
  // OnComplete, then OnKill. A plain kill goes straight to OnKill.
  const Case cases[] = {{false, {"kill"}}, {true, {"verdict", "complete", "kill"}}};
  for (const Case& c : cases) {
    log.clear();
    auto s = Sequence()
                 .AppendInterval(1.0f)
                 .AppendCallback(Note("verdict"))
                 .OnComplete(Note("complete"))
                 .OnKill(Note("kill"));
    Seconds(0.5f);
    s.Kill(c.complete);
    // Well past the planned end at 1 s, to show that nothing runs late or a second time.
    Seconds(2.0f);
    EXPECT_EQ(log, c.log) << c.complete;
  }
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirParent) {
  auto inner = Sequence().Append(Linear(1.0f, 0.5f)).AppendCallback(Note("inner end"));
  auto outer = Sequence().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer end"));
  // The inner sequence was created as one of its own; appending it hands it to the outer one, so
  // it must no longer count or advance by itself.
  EXPECT_EQ(world.Tweens().ActiveCount(), 1u);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  // The inner sequence starts at 0.5, so it is 0.25 s into its 0.5 s move and x is halfway.
  Seconds(0.75f);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
  EXPECT_TRUE(log.empty());
  Seconds(0.5f);
  // Both callbacks are due at 1.0; the child's comes before the parent's.
  EXPECT_EQ(log, (std::vector<std::string>{"inner end", "outer end"}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhileTheGameIsPaused) {
  auto game = Sequence().AppendInterval(0.5f).AppendCallback(Note("game"));
  auto real = Sequence().AppendInterval(0.5f).AppendCallback(Note("real")).SetUpdate(true);
  // Both sequences are already built; the scale affects the frames that follow. The game one stays
  // at 0 for this second and then needs its full 0.5 s.
  eng::Time::timeScale = 0.0f;
  Seconds(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  EXPECT_TRUE(game.IsActive());
  eng::Time::timeScale = 1.0f;
  Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SequenceTest, LeadingPauseThenComplete) {
  Sequence().PrependInterval(1.0f).OnComplete(Note("hide"));
  Seconds(0.9f);
  EXPECT_TRUE(log.empty());
  // This reaches frame 60, in which the pause must end even though 60 float steps of 1/60 need not
  // add up to exactly 1.
  Seconds(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
}

TEST_F(SequenceTest, CallbacksMayKillTheirSequenceOrOthers) {
  // Declared ahead of the sequence so that its callback can capture the handle. The callback runs
  // during a later step, when the handle has been assigned.
  eng::SequenceHandle s;
  auto other = Linear(5.0f, 10.0f);
  s = Sequence()
          .AppendCallback([&] {
            log.push_back("first");
            s.Kill();
            other.Kill();
          })
          .AppendCallback(Note("same time, after the kill"))
          .AppendInterval(1.0f)
          .AppendCallback(Note("later"))
          .OnComplete(Note("complete"));
  Seconds(2.0f);
  // Even the callback due at the same moment as the killing one is dropped, so a kill takes effect
  // in the middle of a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(other.IsActive());

  // KillAll from inside a nested tween's callback.
  log.clear();
  // The kill comes from a child while its parent is being advanced, and "after" is due at that
  // same 0.5 s. It must not run.
  Sequence().Append(Linear(1.0f, 0.5f).OnComplete([] { eng::Tweens::KillAll(); })).AppendCallback(Note("after"));
  Seconds(1.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, DeadTargetOfANestedTweenEndsTheSequenceSilently) {
  auto* icon = eng::GameObject::Create("Icon");
  auto s = Sequence()
               .Append(eng::Tweens::Move(&icon->transform, {0, 5, 0}, 1.0f))
               .AppendCallback(Note("landed"))
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"));
  Seconds(0.5f);
  // The icon goes halfway through its move. Unlike a kill through the handle, a lost target does
  // not even run OnKill.
  eng::Destroy(icon);
  Seconds(1.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOnce) {
  auto s = Sequence().Append(Linear(3.0f, 1.0f)).AppendCallback(Note("end")).OnComplete(Note("complete"));
  Seconds(0.25f);
  // No step follows, so the jump to x = 3 and both callbacks must happen inside this call. The
  // second call finds the sequence finished and adds nothing.
  s.Complete();
  s.Complete();
  EXPECT_EQ(X(), 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(SequenceTest, AFinishedSequenceTakesNothingNew) {
  auto s = Sequence().AppendInterval(0.1f);
  Seconds(0.5f);
  ASSERT_FALSE(s.IsActive());
  auto late = Linear(1.0f, 0.5f);
  // The tween was live on its own until now. A finished sequence ends it rather than leaving it to
  // run loose.
  s.Append(late);
  Seconds(1.0f);
  EXPECT_FALSE(late.IsActive());
  EXPECT_EQ(X(), 0.0f);  // it did not run on its own either
}

TEST_F(SequenceTest, YoyoParentPlaysANestedSequenceBackwards) {
  // Forwards x goes from 0 to 1 in the first half second and from 1 to 3 in the second, with the
  // callback at 0.75.
  auto inner = Sequence().Append(Linear(1.0f, 0.5f)).Append(Linear(3.0f, 0.5f)).InsertCallback(0.75f, Note("inner"));
  Sequence().Append(inner).SetLoops(2, LoopType::YOYO);
  Seconds(0.75f);
  EXPECT_NEAR(X(), 2.0f, 1e-3f);
  Seconds(0.5f);  // 0.25 into the way back: in the second part again
  EXPECT_NEAR(X(), 2.0f, 1e-3f);
  // At 1.75 s the way back stands at 0.25 on the inner timeline, inside the first part, where x is
  // 0.5. The parts must be undone in reverse order and keep the start values they read on the way
  // out.
  Seconds(0.5f);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
  Seconds(0.5f);
  EXPECT_EQ(X(), 0.0f);
  // Once on the way out and once on the way back.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner"}));
}
