/*
 * Drives eng::Animator through a real World. A fixture test builds a controller of states,
 * transitions and parameters, gives it to an animator, sets parameters between steps and advances
 * the world in frames of 1/64 s, so every expected time can be counted in frames. Clips from a
 * shared helper write their playback time and a constant into the object's position, which lets a
 * test read from the transform what was sampled and how it was blended. The last test needs no
 * world and works on AnimatorPose alone.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {
constexpr float DT = 1.0f / 64.0f;  // exactly representable, so clip times land on frames

// The sampler receives normalised time, not seconds, and stores it in y. The constant in x tells
// clips apart and makes the weight of a blend readable.
std::shared_ptr<eng::AnimatorClip> MakeClip(std::string _name, float _length, bool _loop, float _x = 0.0f) {
  return std::make_shared<eng::AnimatorClip>(_name, _length, _loop, [_x](eng::AnimatorPose& _pose, float _t) {
    _pose.SetLocalPosition("", glm::vec3(_x, _t, 0.0f));
  });
}

// Members are initialised in the order they are declared. Create takes no world argument, yet the
// object is stepped by this world, so world has to stay the first member. The object and animator
// pointers are not owned here.
struct AnimatorTest : ::testing::Test {
  eng::World world;
  eng::GameObject* object = eng::GameObject::Create("Hero");
  eng::Animator* animator = object->AddComponent<eng::Animator>();
  std::shared_ptr<eng::AnimatorController> controller = std::make_shared<eng::AnimatorController>();

  // At the default step 64 calls make one second and 16 make a quarter second, which is how the
  // tests below count.
  void Steps(int _frames, float _dt = DT) {
    for (int i = 0; i < _frames; ++i) world.Step(_dt);
  }
};

// ---- transitions ----------------------------------------------------------------------------

struct TransitionCase {
  const char* label;
  // Runs once the animator has settled in Idle, so each row starts from the same state.
  std::function<void(eng::Animator&)> set;
  const char* expected;
};

// AnimatorTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TransitionTest : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, ParametersAndTriggersPickTheState) {
  controller->AddTrigger("win").AddFloat("speedX").AddBool("jump").AddInt("indexIdle");
  // The first state added is the one the animator starts in: nothing here names a start state, yet
  // Idle is current after one step.
  controller->AddState("Idle", MakeClip("Idle", 1.0f, true));
  for (const char* s : {"Win", "Run", "Jump", "Alt"}) controller->AddState(s, MakeClip(s, 1.0f, false));
  controller->AddTransitionFromEveryState("Win").OnTrigger("win");
  // The comparison is strict: 0.6 leaves Idle, while exactly 0.5 stays.
  controller->AddTransition("Idle", "Run").When("speedX", eng::AnimatorConditionMode::GREATER, 0.5f);
  controller->AddTransition("Idle", "Jump").WhenBool("jump", true);
  // The threshold is passed as a float even for an int parameter; 2 matches it and 3 does not.
  controller->AddTransition("Idle", "Alt").When("indexIdle", eng::AnimatorConditionMode::EQUALS, 2.0f);
  animator->SetController(controller);
  Steps(1);
  ASSERT_EQ(animator->CurrentStateName(), "Idle");

  GetParam().set(*animator);
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), GetParam().expected);
  // Holds for every row: the trigger was either never set or used up by the move to Win.
  EXPECT_FALSE(animator->IsTriggerSet("win")) << "a transition consumes the trigger it tests";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionTest,
    ::testing::Values(TransitionCase{"nothing", [](eng::Animator&) {}, "Idle"},
                      TransitionCase{"trigger", [](eng::Animator& a) { a.SetTrigger("win"); }, "Win"},
                      TransitionCase{"float_above", [](eng::Animator& a) { a.SetFloat("speedX", 0.6f); }, "Run"},
                      TransitionCase{"float_at_threshold", [](eng::Animator& a) { a.SetFloat("speedX", 0.5f); }, "Idle"},
                      TransitionCase{"bool", [](eng::Animator& a) { a.SetBool("jump", true); }, "Jump"},
                      TransitionCase{"int_equal", [](eng::Animator& a) { a.SetInteger("indexIdle", 2); }, "Alt"},
                      TransitionCase{"int_other", [](eng::Animator& a) { a.SetInteger("indexIdle", 3); }, "Idle"},
                      TransitionCase{"any_state_first",
                                     [](eng::Animator& a) {
                                       // Both conditions hold in the same tick, and the transition
                                       // from every state is taken ahead of Idle's own move to
                                       // Jump, although jump was set first.
                                       a.SetBool("jump", true);
                                       a.SetTrigger("win");
                                     },
                                     "Win"}),
    [](const auto& _info) { return std::string(_info.param.label); });

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatTestsIt) {
  controller->AddTrigger("hide");
  // A state may have no clip; it can still be current and be left through a transition.
  controller->AddState("Hidden", nullptr);
  controller->AddState("Shown", nullptr);
  controller->AddState("Hiding", MakeClip("Hiding", 0.5f, false));
  controller->AddTransition("Shown", "Hiding").OnTrigger("hide");
  animator->SetController(controller);

  animator->SetTrigger("hide");
  // No transition out of Hidden tests the trigger, so it stays set through all three ticks instead
  // of expiring with the first.
  Steps(3);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  EXPECT_TRUE(animator->IsTriggerSet("hide"));
  // Once Shown is current, the trigger still pending from before takes its transition on the very
  // next tick.
  animator->Play("Shown");
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Hiding");

  animator->Play("Shown");
  animator->SetTrigger("hide");
  // Withdraws the trigger before a tick can see it. Without this call the next step would move to
  // Hiding, as it did above.
  animator->ResetTrigger("hide");
  Steps(2);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipEnd) {
  controller->AddTrigger("win");
  controller->AddState("Idle", MakeClip("Idle", 1.0f, true));
  controller->AddState("Win", MakeClip("Win", 0.5f, false));
  controller->AddTransitionFromEveryState("Win").OnTrigger("win");
  // Exit time is a fraction of the clip, so 1.0 means the end of the 0.5 s clip, not one second.
  controller->AddTransition("Win", "Idle").ExitTime(1.0f);
  animator->SetController(controller);
  animator->SetTrigger("win");
  Steps(1);
  ASSERT_EQ(animator->CurrentStateName(), "Win");
  // The state advances in the frame it is entered: 32 frames of 1/64 s reach the end of 0.5 s,
  // and the transition is taken on the tick after.
  Steps(30);
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  // After 31 frames in Win the time is (31/64) / 0.5 = 0.96875. Frame 32 brings it to exactly 1.0
  // and frame 33 leaves the state.
  EXPECT_LT(animator->NormalizedTime(), 1.0f);
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
  controller->AddInt("indexIdle");
  controller->AddState("Idle", nullptr);
  animator->SetController(controller);
  // Has to exist before the calls below, since it is what collects their warnings.
  eng::LogCapture log;
  animator->SetTrigger("missing");
  animator->SetFloat("indexIdle", 2.0f);  // wrong type
  EXPECT_TRUE(log.Contains("ANIM: SetTrigger: no parameter 'missing'"));
  EXPECT_TRUE(log.Contains("parameter 'indexIdle' is of type int"));
  // The 2.0 passed to SetFloat was not converted for the int parameter, which keeps its initial 0.
  EXPECT_EQ(animator->GetInteger("indexIdle"), 0);
  EXPECT_FALSE(animator->IsTriggerSet("missing"));
}

// ---- speed ----------------------------------------------------------------------------------

struct SpeedCase {
  const char* label;
  // Value of the float parameter that the state names as its speed; it is multiplied with
  // animatorSpeed.
  float parameter;
  float animatorSpeed;
  int frames;
  float expected;  // normalised time
};

class SpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, ScalesPlayback) {
  const SpeedCase& c = GetParam();
  controller->AddFloat("speed", 1.0f);
  // AddState returns the state itself, so the parameter that scales this state's playback can be
  // named in the same statement.
  controller->AddState("Show", MakeClip("Show", 1.0f, false)).speedParameter = "speed";
  animator->SetController(controller);
  animator->SetFloat("speed", c.parameter);
  animator->speed = c.animatorSpeed;
  Steps(c.frames);
  // Expected value is frames / 64 * parameter * animatorSpeed, as the clip lasts one second: 16 /
  // 64 * 2 * 0.5 = 0.25 for both_multiply.
  EXPECT_NEAR(animator->NormalizedTime(), c.expected, 1e-5f);
  // Checks that the pose was sampled at the same time the animator reports, with the sampled time
  // capped at the clip's end.
  EXPECT_NEAR(object->transform.GetLocalPosition().y, std::min(c.expected, 1.0f), 1e-5f);
}

// The odd speeds have fixed meanings: zero, negative and NaN hold the clip at its start, and
// infinity takes a one-shot to its end in a single frame.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedTest,
                         ::testing::Values(SpeedCase{"normal", 1.0f, 1.0f, 16, 0.25f},
                                           SpeedCase{"parameter_doubles", 2.0f, 1.0f, 16, 0.5f},
                                           SpeedCase{"both_multiply", 2.0f, 0.5f, 16, 0.25f},
                                           SpeedCase{"screen_time_quarter_second", 4.0f, 1.0f, 16, 1.0f},
                                           SpeedCase{"zero_holds", 0.0f, 1.0f, 16, 0.0f},
                                           SpeedCase{"negative_holds", -1.0f, 1.0f, 16, 0.0f},
                                           SpeedCase{"infinite_finishes_at_once",
                                                     std::numeric_limits<float>::infinity(), 1.0f, 1, 1.0f},
                                           SpeedCase{"nan_holds", std::numeric_limits<float>::quiet_NaN(), 1.0f, 4,
                                                     0.0f}),
                         [](const auto& _info) { return std::string(_info.param.label); });

// ---- events ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventFiresAtItsClipTime) {
  auto clip = MakeClip("Idle", 1.0f, true);
  std::vector<long long> frames;
  // Event times are in seconds of the clip, unlike the normalised time handed to the sampler.
  clip->AddEvent(0.5f, "step", [&] { frames.push_back(eng::Time::frameCount); });
  controller->AddState("Idle", clip);
  animator->SetController(controller);
  std::vector<std::string> named;
  // The same event is heard in two ways: by the callback stored on the clip, and by name through
  // the animator's own signal.
  animator->onAnimationEvent.Subscribe([&](const std::string& _n) { named.push_back(_n); });

  // 160 frames stop exactly on the third crossing. An event that lies on a frame's end time
  // therefore belongs to that frame, and the exact lists below show that the following frame does
  // not deliver it again.
  Steps(160);  // 2.5 passes of the loop
  // Frame n has advanced n/64 s: 0.5 s is frame 32, then once a pass.
  EXPECT_EQ(frames, (std::vector<long long>{32, 96, 160}));
  EXPECT_EQ(named, (std::vector<std::string>{"step", "step", "step"}));
}

TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAOneShotFireOnce) {
  auto clip = MakeClip("Show", 0.25f, false);
  int starts = 0, ends = 0;
  // The event at 0 lies on the very start of playback and must still be delivered by the first
  // frame.
  clip->AddEvent(0.0f, [&] { ++starts; }).AddEvent(0.25f, [&] { ++ends; });
  controller->AddState("Show", clip);
  animator->SetController(controller);
  // 15/64 s is 0.234, just short of the 0.25 s end; the next frame lands on it.
  Steps(15);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);
  Steps(1);
  EXPECT_EQ(ends, 1);
  // The finished clip stays in its state for 30 more frames, and neither event may repeat.
  Steps(30);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorTest, HandlerMayChangeStateOrDestroyTheObject) {
  auto clip = MakeClip("Show", 0.25f, false);
  std::vector<std::string> calls;
  // Both events are due at 0.25 s, so they fall in the same tick and run in the order they were
  // added. Play inside the first handler leaves Show before the second one is reached.
  clip->AddEvent(0.25f, [&] {
    calls.push_back("first");
    animator->Play("Other");
  });
  clip->AddEvent(0.25f, [&] { calls.push_back("second"); });
  controller->AddState("Show", clip);
  controller->AddState("Other", MakeClip("Other", 1.0f, true, 7.0f));
  animator->SetController(controller);
  Steps(16);
  EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "events of the state that was left are dropped";
  EXPECT_EQ(animator->CurrentStateName(), "Other");
  // Another frame lets Other be sampled; its x of 7 cannot come from Show, which writes 0.
  Steps(1);
  EXPECT_FLOAT_EQ(object->transform.GetLocalPosition().x, 7.0f);

  // A handler that destroys its own object: the batch ends, the frame finishes, nothing dangles.
  auto dying = std::make_shared<eng::AnimatorClip>("Die", 0.0f, false, nullptr);
  // The clip has no length and no sampler, so both of its events are due in the state's first
  // tick. The count stays 0 only if the batch stops once the first handler has destroyed the
  // object.
  int after = 0;
  dying->AddEvent(0.0f, [&] { eng::Destroy(object); }).AddEvent(0.0f, [&] { ++after; });
  // The controller is already in use here; a state added later can still be played.
  controller->AddState("Die", dying);
  animator->Play("Die");
  // The raw object pointer must not be used after the steps below. The Ref can be, because it
  // compares equal to null once its object is gone.
  eng::Ref<eng::GameObject> ref(object);
  Steps(2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(ref, nullptr);
}

// ---- time modes, fades, lifecycle -------------------------------------------------------------

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsPaused) {
  controller->AddState("Loop", MakeClip("Loop", 1.0f, true));
  animator->SetController(controller);
  auto* other = eng::GameObject::Create("Screen")->AddComponent<eng::Animator>();
  other->updateMode = eng::AnimatorUpdateMode::UNSCALED_TIME;
  // Both animators run on one controller yet reach different times below, so playback time belongs
  // to the animator and not to the controller.
  other->SetController(controller);

  eng::Time::timeScale = 0.0f;
  Steps(16);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  // 16 frames of 1/64 s are 0.25 of the one-second clip, measured in unscaled time.
  EXPECT_FLOAT_EQ(other->NormalizedTime(), 0.25f);
}

// A trigger set in Update is acted on in the same frame, in time for LateUpdate (cameras, UI).
struct Observer : eng::Component {
  // Update dereferences this without a check, so the test assigns it before the first step.
  eng::Animator* animator = nullptr;
  std::string seenInLateUpdate;
  void Update() override { animator->SetTrigger("go"); }
  void LateUpdate() override { seenInLateUpdate = animator->CurrentStateName(); }
};

TEST_F(AnimatorTest, TicksBetweenUpdateAndLateUpdate) {
  controller->AddTrigger("go");
  controller->AddState("A", MakeClip("A", 1.0f, true));
  controller->AddState("B", MakeClip("B", 1.0f, true));
  controller->AddTransition("A", "B").OnTrigger("go");
  animator->SetController(controller);
  auto* observer = object->AddComponent<Observer>();
  observer->animator = animator;
  // A single step must run Update, which sets the trigger, then the animator's tick, which moves A
  // to B, then LateUpdate, which reads the name. A tick before Update or after LateUpdate would
  // leave A to be seen.
  Steps(1);
  EXPECT_EQ(observer->seenInLateUpdate, "B");
}

TEST_F(AnimatorTest, CrossFadeBlendsBothPoses) {
  controller->AddTrigger("go");
  controller->AddState("A", MakeClip("A", 1.0f, true, 0.0f));
  controller->AddState("B", MakeClip("B", 1.0f, true, 10.0f));
  // Half a second is 32 frames, counted from the tick that takes the transition.
  controller->AddTransition("A", "B").OnTrigger("go").Duration(0.5f);
  animator->SetController(controller);
  Steps(1);
  animator->SetTrigger("go");
  Steps(16);  // a quarter second into a half-second fade
  EXPECT_TRUE(animator->IsInTransition());
  // 0.25 s of 0.5 s is a weight of 0.5, so x is 0 + (10 - 0) * 0.5 = 5.
  EXPECT_NEAR(object->transform.GetLocalPosition().x, 5.0f, 1e-4f);
  Steps(16);
  EXPECT_FALSE(animator->IsInTransition());
  // Frame 32 completes the fade, after which A contributes nothing and x is B's own value.
  EXPECT_FLOAT_EQ(object->transform.GetLocalPosition().x, 10.0f);
}

TEST_F(AnimatorTest, FloatChannelsGoThroughTheirBinding) {
  auto* child = eng::GameObject::Create("Panel", &object->transform);
  float alpha = -1.0f;
  eng::GameObject* target = nullptr;
  // A float channel has no fixed target. The binding registered under its property name is called
  // with the object found at the channel's path and the sampled value.
  controller->BindFloat("alpha", [&](eng::GameObject& _o, float _a) {
    target = &_o;
    alpha = _a;
  });
  controller->AddState("Fade", std::make_shared<eng::AnimatorClip>(
                                   "Fade", 0.5f, false, [](eng::AnimatorPose& p, float t) { p.SetFloat("Panel", "alpha", t); }));
  animator->SetController(controller);
  Steps(16);
  EXPECT_EQ(target, child);
  // 16 frames are 0.25 s of a 0.5 s clip, so the sampler was given 0.5: normalised time, not
  // seconds.
  EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(AnimatorTest, DeactivationRestartsButDisablingFreezes) {
  controller->AddTrigger("go");
  controller->AddState("Entry", MakeClip("Entry", 1.0f, true));
  controller->AddState("Next", MakeClip("Next", 1.0f, true));
  controller->AddTransition("Entry", "Next").OnTrigger("go");
  animator->SetController(controller);
  animator->SetTrigger("go");
  Steps(8);
  ASSERT_EQ(animator->CurrentStateName(), "Next");

  animator->SetEnabled(false);
  // Taken after Next has advanced, so a restart would show up as a different value.
  float frozen = animator->NormalizedTime();
  Steps(8);
  // Exact equality is meant: eight frames pass and the time must not be touched at all.
  EXPECT_EQ(animator->NormalizedTime(), frozen);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentStateName(), "Next");

  // No step runs between these calls and the checks, so the return to the first state at time 0
  // must happen in the calls themselves.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Entry");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

// A culled animator and an always-animating twin on the same clips: while nothing draws the
// world the culled one leaves its object alone, yet whenever its pose is released it is exactly
// the twin's, cross-fades included, and its clock, transitions and events never stop.
struct CullingCase {
  const char* label;
  // Action after which the held-back pose must be on the object without another step.
  std::function<void(eng::Animator&)> release;
};

class CullingTest : public AnimatorTest, public ::testing::WithParamInterface<CullingCase> {};

TEST_P(CullingTest, HeldBackPoseIsTheOneTheTickWouldHaveApplied) {
  int culledEvents = 0;
  auto a = MakeClip("A", 1.0f, true, 0.0f);
  auto b = MakeClip("B", 1.0f, true, 10.0f);
  // Both animators play this clip, so one counter collects the events of both.
  b->AddEvent(0.25f, [&] { ++culledEvents; });
  controller->AddTrigger("go");
  controller->AddState("A", a);
  controller->AddState("B", b);
  controller->AddTransition("A", "B").OnTrigger("go").Duration(0.5f);
  // Set before the first step, so that not even one frame writes to the object.
  animator->cullingMode = eng::AnimatorCullingMode::CULL_UPDATE_TRANSFORMS;
  animator->SetController(controller);
  eng::GameObject* twinObject = eng::GameObject::Create("Twin");
  auto* twin = twinObject->AddComponent<eng::Animator>();
  twin->SetController(controller);
  // A marker no clip can produce: the sampled x and y are never negative, so any write during
  // culling would show.
  object->transform.SetLocalPosition(glm::vec3(-1.0f));
  Steps(3);
  animator->SetTrigger("go");
  twin->SetTrigger("go");
  // 21 frames are 0.328 s: past the event at 0.25 s and short of the fade's end at 0.5 s.
  Steps(21);  // into the fade, past the event
  ASSERT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "B");
  EXPECT_EQ(culledEvents, 2) << "events are delivered while culled (one per animator)";
  EXPECT_EQ(object->transform.GetLocalPosition(), glm::vec3(-1.0f)) << "nothing draws: the object stays put";

  GetParam().release(*animator);
  // Compared exactly and without a step in between, so the release must write the pose at once and
  // compute it just as the twin's tick did.
  EXPECT_EQ(object->transform.GetLocalPosition(), twinObject->transform.GetLocalPosition());
  // The fade's weight is 21/32, which puts x near 6.56; A alone would give 0 and B alone 10.
  EXPECT_GT(object->transform.GetLocalPosition().x, 0.5f) << "the blend of the fade, not either clip alone";
}

// Disabling, deactivating and replacing the controller each end the playback that produced the
// pose, so it has to be written as part of the call.
INSTANTIATE_TEST_SUITE_P(
    Releases, CullingTest,
    ::testing::Values(CullingCase{"asked", [](eng::Animator& _a) { _a.ApplyPose(); }},
                      CullingCase{"disabled", [](eng::Animator& _a) { _a.SetEnabled(false); }},
                      CullingCase{"deactivated", [](eng::Animator& _a) { _a.gameObject->SetActive(false); }},
                      CullingCase{"controller_replaced",
                                  [](eng::Animator& _a) { _a.SetController(std::make_shared<eng::AnimatorController>()); }}),
    [](const auto& _info) { return std::string(_info.param.label); });

// A clip that caches its samples, shared by animators at different times and by a fade between
// two moments of itself: each gets the pose of its own time, and animators in step share one.
TEST_F(AnimatorTest, ACachingClipGivesEveryTimeItsOwnPose) {
  int samples = 0;
  auto clip = std::make_shared<eng::AnimatorClip>("Walk", 1.0f, true, [&](eng::AnimatorPose& _p, float _t) {
    ++samples;
    _p.SetLocalPosition("", glm::vec3(_t, 0.0f, 0.0f));
  });
  // The setting is on the clip, which all three animators share.
  clip->cacheSamples = true;
  controller->AddTrigger("again");
  controller->AddState("Walk", clip);
  // Walk is the only state, so this transition can only lead back to itself and would have nowhere
  // to go without the flag.
  controller->AddTransitionFromEveryState("Walk").OnTrigger("again").Duration(0.5f).canTransitionToSelf = true;
  animator->SetController(controller);
  auto* inStep = eng::GameObject::Create("InStep")->AddComponent<eng::Animator>();
  inStep->SetController(controller);
  Steps(8);
  auto* late = eng::GameObject::Create("Late")->AddComponent<eng::Animator>();
  late->SetController(controller);
  // Cleared after the head start so that only the next eight frames count: two distinct times a
  // frame make 16 samples, where three separate ones would make 24.
  samples = 0;
  Steps(8);
  EXPECT_EQ(samples, 16) << "the two in step share one sample a frame, the late one has its own";
  EXPECT_FLOAT_EQ(object->transform.GetLocalPosition().x, 16 * DT);
  EXPECT_FLOAT_EQ(inStep->transform->GetLocalPosition().x, 16 * DT);
  EXPECT_FLOAT_EQ(late->transform->GetLocalPosition().x, 8 * DT);

  animator->SetTrigger("again");  // restarts the walk, fading from where it was
  Steps(8);
  ASSERT_TRUE(animator->IsInTransition());
  // The outgoing walk keeps advancing during the fade, from frame 16 to 24, while the incoming one
  // starts at zero. With 0.375, 0.125 and a weight of 0.25, x is 0.375 - 0.25 * 0.25 = 0.3125.
  const float from = 24 * DT, to = 8 * DT, weight = 8 * DT / 0.5f;
  EXPECT_NEAR(object->transform.GetLocalPosition().x, from + (to - from) * weight, 1e-5f);
}

// How a screen's show/hide element drives its animator: speed = 1 / duration, a trigger, and an
// end event, all in real time while the game is paused.
TEST_F(AnimatorTest, ScreenTransitionCompletesInItsDurationWhilePaused) {
  int completed = 0;
  auto show = MakeClip("Show", 1.0f, false);
  show->AddEvent(1.0f, [&] { ++completed; });
  controller->AddFloat("speed", 1.0f).AddTrigger("show");
  controller->AddState("Hidden", nullptr);
  controller->AddState("Show", show).speedParameter = "speed";
  controller->AddTransitionFromEveryState("Show").OnTrigger("show");
  animator->updateMode = eng::AnimatorUpdateMode::UNSCALED_TIME;
  animator->SetController(controller);
  eng::Time::timeScale = 0.0f;

  // The clip is one second long, so its speed is the inverse of the wanted duration: 4 finishes it
  // in 0.25 s, and after 15 frames it stands at 0.9375.
  animator->SetFloat("speed", 1.0f / 0.25f);
  animator->SetTrigger("show");
  Steps(15);
  EXPECT_EQ(completed, 0);
  Steps(1);  // 16 frames of 1/64 s
  EXPECT_EQ(completed, 1);

  // A zero duration gives an infinite speed: the clip completes on the next tick.
  animator->Play("Hidden");
  animator->SetFloat("speed", 1.0f / 0.0f);
  animator->SetTrigger("show");
  // One tick takes the transition out of Hidden, runs the clip to its end and delivers the end
  // event.
  Steps(1);
  EXPECT_EQ(completed, 2);
}

}  // namespace

// ---- poses ----------------------------------------------------------------------------------

// A pose cleared and written again holds exactly what the last sample wrote, whatever the
// samples before it wrote and in whatever order.
TEST(AnimatorPose, ASampleHoldsOnlyWhatItWrote) {
  using Kind = eng::AnimatorChannelKind;
  // One channel write in compact form. Position and scale use x on all three axes, rotation uses
  // it as the Euler angle about the x axis, and property matters only to float channels.
  struct Write {
    const char* path;
    Kind kind;
    const char* property;
    float x;
  };
  struct Case {
    const char* label;
    std::vector<Write> before, now;
    // Channels are expected in the order of their first write within the sample. Writing A, B, A
    // gives A with the last value, 4, and then B with 3.
    std::vector<Write> expected;
  };
  const std::vector<Case> cases = {
      {"same order", {{"", Kind::POSITION, "", 1}, {"Lid", Kind::ROTATION, "", 2}},
       {{"", Kind::POSITION, "", 3}, {"Lid", Kind::ROTATION, "", 4}},
       {{"", Kind::POSITION, "", 3}, {"Lid", Kind::ROTATION, "", 4}}},
      {"reversed", {{"", Kind::POSITION, "", 1}, {"Lid", Kind::ROTATION, "", 2}},
       {{"Lid", Kind::ROTATION, "", 4}, {"", Kind::POSITION, "", 3}},
       {{"Lid", Kind::ROTATION, "", 4}, {"", Kind::POSITION, "", 3}}},
      {"fewer", {{"", Kind::POSITION, "", 1}, {"", Kind::SCALE, "", 2}, {"", Kind::FLOAT, "alpha", 5}},
       {{"", Kind::FLOAT, "alpha", 6}},
       {{"", Kind::FLOAT, "alpha", 6}}},
      {"written twice keeps the last", {{"A", Kind::POSITION, "", 1}},
       {{"A", Kind::POSITION, "", 2}, {"B", Kind::POSITION, "", 3}, {"A", Kind::POSITION, "", 4}},
       {{"A", Kind::POSITION, "", 4}, {"B", Kind::POSITION, "", 3}}},
      {"same path, other property", {{"", Kind::FLOAT, "alpha", 1}},
       {{"", Kind::FLOAT, "fill", 2}, {"", Kind::FLOAT, "alpha", 3}},
       {{"", Kind::FLOAT, "fill", 2}, {"", Kind::FLOAT, "alpha", 3}}},
  };
  // Clears and then replays the list, so calling it twice on one pose imitates reuse from frame to
  // frame.
  auto write = [](eng::AnimatorPose& _pose, const std::vector<Write>& _writes) {
    _pose.Clear();
    for (const Write& w : _writes) {
      if (w.kind == Kind::FLOAT)
        _pose.SetFloat(w.path, w.property, w.x);
      else if (w.kind == Kind::SCALE)
        _pose.SetLocalScale(w.path, glm::vec3(w.x));
      else if (w.kind == Kind::ROTATION)
        _pose.SetLocalEulerAngles(w.path, glm::vec3(w.x, 0.0f, 0.0f));
      else
        _pose.SetLocalPosition(w.path, glm::vec3(w.x));
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // pose goes through both samples while fresh sees only the expected writes. Comparing the two
    // avoids spelling out how a rotation is stored.
    eng::AnimatorPose pose, fresh;
    write(pose, c.before);
    write(pose, c.now);
    write(fresh, c.expected);
    // Must stop the test on a mismatch, because the loop indexes both poses up to the expected
    // size.
    ASSERT_EQ(pose.Channels().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const auto& got = pose.Channels()[i];
      const auto& want = fresh.Channels()[i];
      EXPECT_EQ(got.path, want.path);
      EXPECT_EQ(got.kind, want.kind);
      EXPECT_EQ(got.property, want.property);
      EXPECT_EQ(got.value, want.value);
    }
    // Lookup has to forget the old channels too, not just the list: in the "fewer" case position
    // and scale must no longer be found.
    for (const Write& w : c.before) {
      if (!fresh.Find(w.path, w.kind, w.property)) {
        EXPECT_EQ(pose.Find(w.path, w.kind, w.property), nullptr) << w.path;
      }
    }

    // A blend into a reused pose holds only the blend.
    eng::AnimatorPose blended, old;
    write(old, c.before);
    // Fills blended with the earlier channels first, so the second blend has something to replace:
    // the "fewer" case must go from three channels to one.
    eng::AnimatorPose::Blend(old, old, 0.5f, blended);
    eng::AnimatorPose::Blend(fresh, fresh, 0.5f, blended);
    EXPECT_EQ(blended.Channels().size(), c.expected.size());
  }
}
