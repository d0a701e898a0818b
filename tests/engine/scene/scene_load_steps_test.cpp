// Load steps: the preparation of a scene that a background load spreads over frames (workers on
// their own threads, main-thread steps one a frame) and a synchronous load runs in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
constexpr float DT = 1.0f / 60.0f;

// Only main-thread steps and the build write to order, so it needs no lock. The worker step
// touches just the shared future and the atomic flag, which is why it never shows up in the
// expected order.
class SceneLoadSteps : public ::testing::Test {
 protected:
  eng::World world;
  int builds = 0;
  std::vector<std::string> order;  // main-thread steps and the build, as they ran
  std::promise<void> releaseWorker;
  // The promise can be set only once, but waiting on the future can be repeated, so one set_value
  // opens the gate for later runs of the step too, as the restart in the synchronous test needs.
  std::shared_future<void> workerMayFinish = releaseWorker.get_future().share();
  // Starts true, so a false at the end proves that the worker step ran, and on another thread.
  std::atomic<bool> workerOnMainThread{true};
  const std::thread::id mainThread = std::this_thread::get_id();

  void Register(std::vector<eng::SceneLoadStep> _steps) {
    world.RegisterScene("Game", [this] {
      ++builds;
      order.push_back("build");
      eng::GameObject::Create("Root");
    }, std::move(_steps));
  }
  // The name is captured by value because the step runs in a later frame, when the argument is
  // gone. The last field, false here and true in HeldWorker, sends a step to a worker thread.
  eng::SceneLoadStep Main(const std::string& _name, float _weight) {
    return {_name, _weight, [this, _name] { order.push_back(_name); }, false};
  }
  // A worker step that holds until the test releases it.
  eng::SceneLoadStep HeldWorker(float _weight) {
    return {"worker", _weight, [this] {
              // The thread is noted before the wait, so the flag is already set when the step
              // finishes.
              workerOnMainThread = std::this_thread::get_id() == mainThread;
              workerMayFinish.wait();
            }, true};
  }
};

// The weights add up to 4 and the steps share the first 0.9 of the bar: a gives 0.9 * 1/4 = 0.225,
// b brings it to 0.9 * 2/4 = 0.45, and the worker holds the other half.
TEST_F(SceneLoadSteps, ProgressFollowsTheWeightDoneAndTheSceneIsBuiltTheFrameAfter) {
  Register({HeldWorker(2.0f), Main("a", 1.0f), Main("b", 1.0f)});
  auto op = world.LoadSceneAsync("Game");
  std::vector<float> progress;
  // Two frames use up the main-thread steps; the two more show that the load holds still without
  // blocking Step.
  for (int i = 0; i < 4; ++i) {
    world.Step(DT);
    progress.push_back(op->progress);
  }
  // a, then b, then waiting on the worker: the bar stops at half and nothing is built.
  EXPECT_THAT(progress, ElementsAre(FloatEq(0.225f), FloatEq(0.45f), FloatEq(0.45f), FloatEq(0.45f)));
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(op->isDone);
  releaseWorker.set_value();
  // The worker ends at a moment the test can't know, so it polls; the limit of 200 tries turns a
  // stuck load into a failure instead of a hang.
  for (int i = 0; i < 200 && op->progress < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(DT);
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(builds, 0) << "the full bar is shown for one frame first";
  world.Step(DT);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(workerOnMainThread);
  EXPECT_THAT(order, ElementsAre("a", "b", "build"));
  EXPECT_EQ(world.GetActiveScene()->Name(), "Game");
}

TEST_F(SceneLoadSteps, ASynchronousLoadRunsEveryStepInPlaceBeforeBuilding) {
  // The gate must open before the load: the held step runs on this very thread, which would
  // otherwise wait for itself forever.
  releaseWorker.set_value();
  Register({Main("a", 1.0f), HeldWorker(1.0f), Main("b", 1.0f)});
  world.LoadScene("Game");
  world.Step(DT);
  EXPECT_THAT(order, ElementsAre("a", "b", "build"));
  EXPECT_TRUE(workerOnMainThread) << "a synchronous load has nobody to keep answering";
  world.LoadScene("Game");  // a restart prepares again; real steps hit their caches
  world.Step(DT);
  EXPECT_EQ(builds, 2);
}

// One step throws on the main thread and one on a worker, where an exception that left the
// thread's function would end the whole process.
TEST_F(SceneLoadSteps, AFailingStepIsLoggedAndTheSceneIsStillBuilt) {
  Register({{"broken", 1.0f, [] { throw std::runtime_error("no memory for the atlas"); }, false},
            {"broken worker", 1.0f, [] { throw std::runtime_error("bad recipe"); }, true}});
  eng::LogCapture log;
  auto op = world.LoadSceneAsync("Game");
  for (int i = 0; i < 200 && !op->isDone; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(DT);
  }
  EXPECT_TRUE(op->isDone);
  // A step that throws doesn't count as a failed load; failed is for cases such as an unknown
  // scene name.
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(log.Contains("SCENE: load step 'broken' failed: no memory for the atlas"));
  EXPECT_TRUE(log.Contains("SCENE: load step 'broken worker' failed: bad recipe"));
}

TEST_F(SceneLoadSteps, AnUnknownNameFailsAtOnce) {
  eng::LogCapture log;
  auto op = world.LoadSceneAsync("Nowhere");
  // No Step has run yet: the operation is already finished when LoadSceneAsync returns it.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(log.Contains("SCENE: no scene named 'Nowhere'"));
}

TEST_F(SceneLoadSteps, DeterministicLoadsArriveInTheSameFrameHoweverSlowTheWorker) {
  world.deterministicLoads = true;
  Register({{"slow worker", 1.0f, [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, true},
            Main("a", 1.0f)});
  auto op = world.LoadSceneAsync("Game");
  // Without the wait only a would be done here, and the bar would stand at 0.9 * 1/2 = 0.45.
  world.Step(DT);  // a, the last main-thread step, then the wait for the worker
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(builds, 0);
  world.Step(DT);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoadSteps, AWorldTornDownMidLoadWaitsForItsWorker) {
  // Declared outside the block, so the worker can still write to it while the local world is being
  // destroyed.
  std::atomic<bool> finished{false};
  {
    eng::World local;
    local.RegisterScene("Game", [] {}, {{"slow", 1.0f, [&finished] {
                                           std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                           finished = true;
                                         }, true}});
    local.LoadSceneAsync("Game");
    // One frame takes far less than the worker's 20 ms sleep, so the block normally ends with the
    // step still running.
    local.Step(DT);
  }
  EXPECT_TRUE(finished) << "the worker never outlives the world that started it";
}

}  // namespace
