// Routines and timed calls on game time and real time, nesting, and what stops them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using ::testing::ElementsAre;
// Waits below are given in seconds but checked in frames, so this step fixes the conversion: 0.5 s
// is 30 steps and 0.1 s is 6.
constexpr float DT = 1.0f / 60.0f;

class Host : public eng::Component {};

// Members are built top to bottom and destroyed in reverse. The world therefore exists before
// Create makes the host, and the journal is still alive while the world is torn down.
class Routines : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  eng::World world;
  Host* host = eng::GameObject::Create("Host")->AddComponent<Host>();

  // Steps until `_done` or `_limit` frames; returns the frame at which it held, or -1.
  int StepUntil(const std::function<bool()>& _done, int _limit = 200) {
    // Counting starts at 1 so that the result matches Time::frameCount in a world that has not
    // been stepped yet. The condition is tested after each step, not before the first one.
    for (int frame = 1; frame <= _limit; ++frame) {
      world.Step(DT);
      if (_done()) return frame;
    }
    return -1;
  }
  // The frame stamp is 0 until the first Step, so work done inside StartCoroutine shows up as
  // "@0".
  void Note(const std::string& _s) { journal.push_back(_s + "@" + std::to_string(eng::Time::frameCount)); }
};

// One wait, started before frame 1 with time scale `timeScale`; the frame that resumes it.
struct WaitCase {
  const char* name;
  float timeScale;
  // A factory rather than a routine, since each test needs a fresh one. The flag it is given must
  // outlive the routine, which writes through the pointer after its wait.
  std::function<eng::Routine(bool*)> routine;
  int resumedAtFrame;  // -1: not within 200 frames
};

class Waits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeOnTheRightFrame) {
  // Set before the routine starts, so that its first frame already runs at this scale.
  eng::Time::timeScale = GetParam().timeScale;
  bool resumed = false;
  host->StartCoroutine(GetParam().routine(&resumed));
  EXPECT_FALSE(resumed) << "runs only to its first wait when started";
  EXPECT_EQ(StepUntil([&] { return resumed; }), GetParam().resumedAtFrame);
}

eng::Routine WaitNextFrame(bool* _done) {
  co_await eng::NextFrame();
  *_done = true;
}
eng::Routine WaitGameSeconds(bool* _done) {
  co_await eng::Seconds(0.5f);
  *_done = true;
}
eng::Routine WaitRealSeconds(bool* _done) {
  co_await eng::RealSeconds(0.5f);
  *_done = true;
}
eng::Routine WaitFrameCount(bool* _done) {
  // The condition watches the frame count, not a clock, so this wait ends in frame 7 even at time
  // scale 0.
  co_await eng::Until([] { return eng::Time::frameCount >= 7; });
  *_done = true;
}

// At scale 1 half a second takes 30 steps of 1/60. At scale 0.5 each step adds 1/120 of game time,
// which makes 60. At scale 0 game time stands still and StepUntil gives up with -1, while a
// real-time wait still ends after 30.
INSTANTIATE_TEST_SUITE_P(Routines, Waits,
                         ::testing::Values(WaitCase{"NextFrame", 1.0f, WaitNextFrame, 1},
                                           WaitCase{"NextFrameWhilePaused", 0.0f, WaitNextFrame, 1},
                                           WaitCase{"GameSeconds", 1.0f, WaitGameSeconds, 30},
                                           WaitCase{"GameSecondsAtHalfSpeed", 0.5f, WaitGameSeconds, 60},
                                           WaitCase{"GameSecondsWhilePaused", 0.0f, WaitGameSeconds, -1},
                                           WaitCase{"RealSecondsWhilePaused", 0.0f, WaitRealSeconds, 30},
                                           WaitCase{"Until", 0.0f, WaitFrameCount, 7}),
                         [](const auto& _info) { return std::string(_info.param.name); });

struct InvokeCase {
  const char* name;
  float timeScale;
  // Both are in seconds of game time. A repeat of 0 means a single call.
  float delay, repeat;
  std::vector<int> framesCalled;  // within the first 70 frames
};

class TimedCalls : public Routines, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(TimedCalls, RunOnGameTime) {
  const InvokeCase& c = GetParam();
  eng::Time::timeScale = c.timeScale;
  std::vector<int> called;
  host->Invoke([&] { called.push_back(static_cast<int>(eng::Time::frameCount)); }, c.delay, c.repeat);
  for (int i = 0; i < 70; ++i) world.Step(DT);
  EXPECT_EQ(called, c.framesCalled);
}

// A quarter second is 15 frames, so the repeating case lands on 15, 30, 45 and 60, and its next
// call at 75 lies beyond the 70 frames stepped. A zero delay still waits for frame 1 instead of
// calling from within Invoke.
INSTANTIATE_TEST_SUITE_P(Routines, TimedCalls,
                         ::testing::Values(InvokeCase{"Once", 1.0f, 0.5f, 0.0f, {30}},
                                           InvokeCase{"ZeroDelay", 1.0f, 0.0f, 0.0f, {1}},
                                           InvokeCase{"Repeating", 1.0f, 0.25f, 0.25f, {15, 30, 45, 60}},
                                           InvokeCase{"HalfSpeed", 0.5f, 0.5f, 0.0f, {60}},
                                           InvokeCase{"Paused", 0.0f, 0.1f, 0.0f, {}}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  // A coroutine lambda reaches its captures through the closure object, not through a copy in its
  // own frame. The three lambdas are therefore named locals that live until the stepping is over;
  // a temporary closure would leave the resumed body with dangling captures.
  auto inner = [this]() -> eng::Routine {
    Note("inner begins");
    co_await eng::NextFrame();
    Note("inner ends");
  };
  auto instant = [this]() -> eng::Routine {
    Note("instant");
    co_return;
  };
  auto outer = [&]() -> eng::Routine {
    Note("outer begins");
    // The child starts at once in frame 0, and the parent picks up again in frame 1, the same
    // frame in which the child ends.
    co_await inner();
    Note("outer after inner");
    co_await instant();
    Note("outer after instant");  // a child that never waits costs no frame
    co_await eng::NextFrame();
    Note("outer ends");
  };
  host->StartCoroutine(outer());
  for (int i = 0; i < 4; ++i) world.Step(DT);
  EXPECT_THAT(journal, ElementsAre("outer begins@0", "inner begins@0", "inner ends@1", "outer after inner@1",
                                   "instant@1", "outer after instant@1", "outer ends@2"));
}

// What stops a routine, and whether it takes the component's timed calls along.
struct StopCase {
  const char* name;
  // Receives the id returned by StartCoroutine; the cases that stop everything ignore it.
  std::function<void(Host*, uint64_t _routineId)> stop;
  bool stopsTimedCalls;
};

class Stops : public Routines, public ::testing::WithParamInterface<StopCase> {};

// The stop comes after three frames, followed by 60 more in which a surviving routine would keep
// ticking.
TEST_P(Stops, DropTheRoutineWithoutResumingIt) {
  int ticks = 0, calls = 0;
  auto counter = [&]() -> eng::Routine {
    for (;;) {
      ++ticks;
      co_await eng::NextFrame();
    }
  };
  uint64_t id = host->StartCoroutine(counter());
  ASSERT_NE(id, 0u);
  // The first call is due at 0.1 s, in frame 6, so none has happened by the stop after frame 3.
  // That is why a count of zero at the end proves that the stop cancelled the timed calls too.
  host->Invoke([&] { ++calls; }, 0.1f, 0.1f);
  for (int i = 0; i < 3; ++i) world.Step(DT);
  GetParam().stop(host, id);
  for (int i = 0; i < 30; ++i) world.Step(DT);
  // This sets the host's own flag. In the DeactivateParent case the parent stays inactive, and in
  // the last two cases the host was active all along.
  host->gameObject->SetActive(true);  // reactivating brings nothing back
  for (int i = 0; i < 30; ++i) world.Step(DT);
  EXPECT_EQ(ticks, 4) << "one tick at start and one in each of the three frames before the stop";
  EXPECT_EQ(calls == 0, GetParam().stopsTimedCalls);
  EXPECT_EQ(host->IsInvoking(), !GetParam().stopsTimedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, Stops,
    ::testing::Values(StopCase{"DeactivateObject", [](Host* _h, uint64_t) { _h->gameObject->SetActive(false); }, true},
                      StopCase{"DeactivateParent",
                               [](Host* _h, uint64_t) {
                                 // The host's own active flag is left alone here, so the stop has
                                 // to reach it through the hierarchy.
                                 eng::GameObject* parent = eng::GameObject::Create("Parent");
                                 _h->transform->SetParent(&parent->transform);
                                 parent->SetActive(false);
                               },
                               true},
                      StopCase{"StopAllAndCancel",
                               [](Host* _h, uint64_t) {
                                 _h->StopAllCoroutines();
                                 _h->CancelInvoke();
                               },
                               true},
                      StopCase{"StopOneById", [](Host* _h, uint64_t _id) { _h->StopCoroutine(_id); }, false}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectIsDroppedSafely) {
  // The raw host pointer cannot tell that its component is gone, whereas this reference compares
  // equal to null afterwards.
  eng::Ref<Host> ref(host);
  auto selfDestruct = [this]() -> eng::Routine {
    co_await eng::NextFrame();
    // Destroying the object does not cut the running body short: the note below is still written,
    // and the routine is dropped at its next wait.
    eng::Destroy(host->gameObject);
    Note("destroyed");
    co_await eng::NextFrame();
    Note("after destruction");  // its object is gone by now: must never run
  };
  host->StartCoroutine(selfDestruct());
  // Due in frame 60, well within the 90 stepped, so its absence from the journal shows that it
  // went with the object.
  host->Invoke([this] { Note("timed call"); }, 1.0f);
  for (int i = 0; i < 90; ++i) world.Step(DT);
  EXPECT_THAT(journal, ElementsAre("destroyed@1"));
  EXPECT_EQ(ref, nullptr);
}

TEST_F(Routines, RefusedOnAnInactiveObjectAndEndedByAnException) {
  eng::LogCapture log;
  // The throw comes after a wait, so it happens inside world.Step and not inside StartCoroutine.
  // Step must return normally and leave the message in the log.
  auto thrower = []() -> eng::Routine {
    co_await eng::NextFrame();
    throw std::runtime_error("boom");
  };
  host->StartCoroutine(thrower());
  world.Step(DT);
  EXPECT_TRUE(log.Contains("ROUTINE: routine ended by an exception: boom"));

  host->gameObject->SetActive(false);
  bool ran = false;
  auto flag = [&]() -> eng::Routine {
    ran = true;
    co_return;
  };
  // An id of 0 means refused. Calling flag() only creates the routine: its body must not run
  // before StartCoroutine accepts it, which the untouched flag confirms.
  EXPECT_EQ(host->StartCoroutine(flag()), 0u);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("ROUTINE: routine not started"));
}

}  // namespace
