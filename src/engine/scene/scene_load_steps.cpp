/*
 * Spreads a scene's load steps over repeated Advance calls. The first call starts all worker steps
 * at once; each call then runs at most one main-thread step and collects the workers that have
 * finished. A step that throws is logged and still counts as finished, so it cannot stall the
 * load.
 */
#include "engine/scene/scene_load_steps.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace eng {

SceneLoadJob::SceneLoadJob(std::vector<SceneLoadStep> _steps) : steps(std::move(_steps)) {
  for (SceneLoadStep& s : steps) {
    // Negative weights count as zero here and in Advance, so both sums agree.
    totalWeight += std::max(0.0f, s.weight);
    // Without threads a worker step is one more main-thread step: one per frame, in order.
    if (!ThreadsAvailable()) s.worker = false;
  }
}

SceneLoadJob::~SceneLoadJob() {
  // Workers read steps through this, so they must end before the members are destroyed.
  for (Worker& w : workers)
    if (w.done.valid()) w.done.wait();
}

void SceneLoadJob::RunLogged(const SceneLoadStep& _step) {
  const auto start = std::chrono::steady_clock::now();
  try {
    if (_step.run) _step.run();
  } catch (const std::exception& e) {
    // The scene is built all the same; whatever the step prepares is then made on first use.
    Log::Error("SCENE", "load step '{}' failed: {}", _step.name, e.what());
  } catch (...) {
    Log::Error("SCENE", "load step '{}' failed", _step.name);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Debug("SCENE", "load step '{}' took {:.1f} ms{}", _step.name, ms, _step.worker ? " (worker)" : "");
}

void SceneLoadJob::Advance(bool _waitForWorkers) {
  if (!started) {
    started = true;
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].worker)
        workers.push_back({i, std::async(std::launch::async, [this, i] { RunLogged(steps[i]); })});
  }
  while (nextMain < steps.size() && steps[nextMain].worker) ++nextMain;
  if (nextMain < steps.size()) {
    RunLogged(steps[nextMain]);
    doneWeight += std::max(0.0f, steps[nextMain].weight);
    ++nextMain;
  }
  // Blocks only once nextMain has passed the end. With a main step followed by a worker, the first
  // call leaves nextMain at 1 of 2, so waiting starts with the second.
  const bool wait = _waitForWorkers && nextMain >= steps.size();
  for (Worker& w : workers)
    if (!w.collected && (wait || w.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
      w.done.get();
      // get() leaves the future invalid, so this flag keeps later calls from touching it.
      w.collected = true;
      doneWeight += std::max(0.0f, steps[w.step].weight);
    }
}

bool SceneLoadJob::Done() const {
  if (!started) return steps.empty();
  for (size_t i = nextMain; i < steps.size(); ++i)
    if (!steps[i].worker) return false;
  for (const Worker& w : workers)
    if (!w.collected) return false;
  return true;
}

float SceneLoadJob::Fraction() const {
  // Without any weight there is nothing to divide by, so progress jumps from 0 to 1.
  if (totalWeight <= 0.0f) return Done() ? 1.0f : 0.0f;
  return std::min(1.0f, doneWeight / totalWeight);
}

void SceneLoadJob::RunInPlace(const std::vector<SceneLoadStep>& _steps) {
  for (const SceneLoadStep& s : _steps) RunLogged(s);
}

}  // namespace eng
