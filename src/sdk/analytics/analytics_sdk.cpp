/*
 * Keeps the analytics settings and state in one process-wide object behind a mutex, and turns
 * events into JSON lines appended to a file. RecordEvent counts the call, then WriteEvent formats
 * the line, checks the collection switch, finds the directory and appends. Dependency checks run
 * on worker threads and may call back into these functions. The mutex is not recursive, so it is
 * held only for short reads and writes of the shared object and released before calling another
 * function that locks it.
 */
#include "sdk/analytics/analytics_sdk.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/app/app.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "sdk/analytics/crash_reports.h"
#include "sdk/analytics/json_lines_file.h"

namespace sdk::analytics {
namespace {

// Keep the checks as the last member: members are destroyed in reverse order, so the checks are
// joined while the mutex and state still exist.
struct Sdk {
  std::mutex mutex;
  Settings settings;
  State state;
  // A check still running at exit finishes before the state it touches goes away (each waits
  // as it is destroyed).
  std::vector<std::unique_ptr<eng::BackgroundWork>> checks;
};

Sdk& Get() {
  static Sdk sdk;
  return sdk;
}

// Text is quoted and numbers are not, so the string 7 is written as "7" and the integer as 7. The
// last step assumes a double; another alternative in the variant would make std::get throw.
std::string ValueJson(const Parameter::Value& _value) {
  if (const auto* s = std::get_if<std::string>(&_value)) return JsonString(*s);
  if (const auto* i = std::get_if<int64_t>(&_value)) return fmt::format("{}", *i);
  double d = std::get<double>(_value);
  return std::isfinite(d) ? fmt::format("{}", d) : "null";  // JSON has no NaN or infinity
}

void WriteEvent(const std::string& _name, const std::vector<const Parameter*>& _parameters) {
  // Doubled braces are fmt's escape for a single literal brace.
  std::string line = fmt::format("{{\"time\": {:.3f}, \"event\": {}, \"parameters\": [",
                                 eng::Time::realtimeSinceStartup, JsonString(_name));
  for (size_t i = 0; i < _parameters.size(); ++i) {
    if (i) line += ", ";
    line += fmt::format("{{\"name\": {}, \"value\": {}}}", JsonString(_parameters[i]->Name()),
                        ValueJson(_parameters[i]->GetValue()));
  }
  line += "]}";

  {
    // The lock must end with this block, because OutputDirectory takes the same mutex.
    std::lock_guard lock(Get().mutex);
    if (!Get().state.collectionEnabled) {
      eng::Log::Info("ANALYTICS", "data collection is off; event {} not recorded", _name);
      return;
    }
  }
  const std::string dir = OutputDirectory();
  if (dir.empty()) {
    eng::Log::Warning("ANALYTICS", "no data directory; event {} not recorded", _name);
    return;
  }
  // The append runs without the mutex, and only a successful one raises the count.
  if (AppendJsonLine((std::filesystem::path(dir) / "analytics.jsonl").string(), line)) {
    std::lock_guard lock(Get().mutex);
    ++Get().state.eventsWritten;
  }
}

}  // namespace

void Configure(const Settings& _settings) {
  std::lock_guard lock(Get().mutex);
  Get().settings = _settings;
}

void Reset() {
  // Joined before locking: a running callback may need the mutex to finish, and could otherwise
  // change the state after it was cleared.
  WaitForPendingChecks();
  std::lock_guard lock(Get().mutex);
  Get().settings = Settings{};
  Get().state = State{};
}

State CurrentState() {
  // The caller gets a copy taken under the lock, so it can read it while other threads go on
  // changing the state.
  std::lock_guard lock(Get().mutex);
  return Get().state;
}

std::string OutputDirectory() {
  {
    std::lock_guard lock(Get().mutex);
    // A configured directory wins over the app's own.
    if (!Get().settings.directory.empty()) return Get().settings.directory;
  }
  // The app is made before any component runs and outlives the world, so it outlives every
  // caller here (the analytics component joins its check before it is destroyed).
  if (eng::App* app = eng::App::Current()) return app->DataDir();
  return {};
}

void CheckDependenciesAsync(std::function<void(DependencyStatus)> _onComplete) {
  std::lock_guard lock(Get().mutex);
  // The answer is fixed when the check starts; a later Configure does not alter a check already
  // under way.
  const DependencyStatus result = Get().settings.checkResult;
  // The work is stored while the mutex is held, so a callback that calls back into the SDK waits
  // until the list is updated. Finished checks stay listed until WaitForPendingChecks takes them
  // out.
  Get().checks.push_back(std::make_unique<eng::BackgroundWork>([result, onComplete = std::move(_onComplete)] {
    // Nothing raised by the game's completion code may end this thread (or the process).
    try {
      if (onComplete) onComplete(result);
    } catch (const std::exception& e) {
      RecordCrashReport("exception", e.what());
    } catch (...) {
      RecordCrashReport("exception", "unknown exception in the dependency check callback");
    }
  }));
}

void WaitForPendingChecks() {
  std::vector<std::unique_ptr<eng::BackgroundWork>> pending;
  {
    std::lock_guard lock(Get().mutex);
    // Taking the list out lets the waiting happen unlocked; holding the mutex would deadlock with
    // a callback that calls, say, SetUserProperty.
    pending.swap(Get().checks);
  }
  for (auto& check : pending) check->Wait();  // a callback waiting for itself returns at once
}

void FetchDefaultApp() {
  std::lock_guard lock(Get().mutex);
  Get().state.appStarted = true;
}

void EnableDataCollection(bool _enabled) {
  std::lock_guard lock(Get().mutex);
  Get().state.collectionEnabled = _enabled;
}

void SetUserProperty(const std::string& _name, const std::string& _value) {
  std::lock_guard lock(Get().mutex);
  Get().state.userProperties[_name] = _value;
}

void SetSessionTimeout(int64_t _milliseconds) {
  std::lock_guard lock(Get().mutex);
  Get().state.sessionTimeoutMilliseconds = _milliseconds;
}

void RecordEvent(const std::string& _name) {
  {
    std::lock_guard lock(Get().mutex);
    // Counts calls, not lines: it rises even when collection is off or there is no directory.
    ++Get().state.nameOnlyCalls;
  }
  WriteEvent(_name, {});
}

void RecordEvent(const std::string& _name, const std::vector<std::optional<Parameter>>& _parameters) {
  {
    std::lock_guard lock(Get().mutex);
    ++Get().state.parameterCalls;
  }
  std::vector<const Parameter*> present;
  for (const auto& p : _parameters) {
    if (p) {
      // These pointers lead into the caller's vector, which outlives the WriteEvent call below.
      present.push_back(&*p);
    } else {
      eng::Log::Warning("ANALYTICS", "event {}: an empty parameter was skipped", _name);
    }
  }
  WriteEvent(_name, present);
}

}  // namespace sdk::analytics
