#pragma once
// The expensive work a scene needs before it can be built (painting sprites, synthesising sounds,
// building meshes), cut into steps so a background load can report real progress and the window
// keeps answering while it runs.
//
// A background load starts every worker step at once on its own thread (where the build has
// threads: engine/core/threads.h; else they are main-thread steps too), runs the main-thread
// steps one per frame in order, and builds the scene in the frame after the last step is done.
// A synchronous load runs every step in place, in order, then builds. Steps must be safe to run
// again (a restart loads the scene anew): the usual step fills a cache that is built only once.
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace eng {

struct SceneLoadStep {
  std::string name;
  // Share of the progress bar, in any unit (milliseconds it usually takes is a good one).
  float weight = 1.0f;
  std::function<void()> run;
  // Safe off the main thread: it touches no scene object, registry, GL or SDL state.
  bool worker = false;
};

// One background load's steps in flight. Main thread, except the worker steps' own bodies.
class SceneLoadJob {
 public:
  explicit SceneLoadJob(std::vector<SceneLoadStep> _steps);
  // Waits for worker steps still running (a world torn down mid-load).
  ~SceneLoadJob();
  SceneLoadJob(const SceneLoadJob&) = delete;
  SceneLoadJob& operator=(const SceneLoadJob&) = delete;

  // Starts the workers on the first call; then runs the next main-thread step, if any, and
  // collects finished workers. Waits for workers only with `_waitForWorkers` once the main-thread
  // steps are done: runs that step a fixed dt then load in the same number of frames every time.
  void Advance(bool _waitForWorkers = false);
  bool Done() const;
  // Finished weight over the total, 0..1 (1 for a job without steps).
  float Fraction() const;

  // Every step in order on the calling thread (synchronous loads).
  static void RunInPlace(const std::vector<SceneLoadStep>& _steps);

 private:
  struct Worker {
    size_t step;
    std::future<void> done;
    bool collected = false;
  };
  static void RunLogged(const SceneLoadStep& _step);

  std::vector<SceneLoadStep> steps;
  std::vector<Worker> workers;
  size_t nextMain = 0;
  bool started = false;
  float doneWeight = 0.0f;
  float totalWeight = 0.0f;
};

}  // namespace eng
