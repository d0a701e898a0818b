#pragma once
// The desktop analytics SDK: a dependency check that completes on a worker thread (as on the
// phone), user properties, and events appended as JSON lines to analytics.jsonl in the data
// directory:
//   {"time": 12.345, "event": "Strike", "parameters": [{"name": "Index", "value": "7"}]}
// "time" is real seconds since start (eng::Time::realtimeSinceStartup). Every event is written
// the moment it is logged, also before the SDK has started, so nothing waits in memory at exit.
// All operations are safe from any thread; RecordEvent reads the engine clock, so call it from the
// main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/dependency_status.h"
#include "sdk/analytics/parameter.h"

namespace sdk::analytics {

struct Settings {
  // Where analytics.jsonl and crash-reports.jsonl go; empty: the running app's data directory.
  std::string directory;
  // What the dependency check answers (the desktop has everything; tests make it fail).
  DependencyStatus checkResult = DependencyStatus::AVAILABLE;
};

// What the SDK has been told so far (tests, diagnostics).
struct State {
  bool appStarted = false;
  bool collectionEnabled = true;
  std::map<std::string, std::string> userProperties;
  int64_t sessionTimeoutMilliseconds = 1800000;
  int nameOnlyCalls = 0;       // RecordEvent(name)
  int parameterCalls = 0;      // RecordEvent(name, parameters)
  int eventsWritten = 0;       // lines appended to analytics.jsonl
  std::map<std::string, int> eventsByName;  // every event received, written or not
};

// The user property naming how the player signed up.
inline constexpr const char* USER_PROPERTY_SIGN_UP_METHOD = "signUpMethod";

void Configure(const Settings& _settings);
// Back to a fresh process: default settings and state, pending checks joined (tests).
void Reset();
State CurrentState();
// The directory the files go to now ("" when there is none: no setting and no running app).
std::string OutputDirectory();

// Starts the check; `_onComplete` runs once, on a worker thread, with the result. An exception
// escaping it is recorded as a crash report and ends only the callback.
void CheckDependenciesAsync(std::function<void(DependencyStatus)> _onComplete);
// Blocks until every check started so far has completed and its callback returned.
void WaitForPendingChecks();

// Fetching the default app starts the SDK, crash reporting included (idempotent).
void FetchDefaultApp();
void EnableDataCollection(bool _enabled);
void SetUserProperty(const std::string& _name, const std::string& _value);
void SetSessionTimeout(int64_t _milliseconds);

void RecordEvent(const std::string& _name);
// Empty entries are skipped with a warning; they never reach the file.
void RecordEvent(const std::string& _name, const std::vector<std::optional<Parameter>>& _parameters);

}  // namespace sdk::analytics
