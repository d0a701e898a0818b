#pragma once
// The analytics service of the scene: starts the analytics SDK (its dependency check completes on
// the SDK's worker thread, and the initialisation runs there) and passes events on to it.
#include <atomic>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "platform/analitycs_event.h"
#include "platform/shared_event.h"
#include "sdk/analytics/dependency_status.h"

namespace Nook {

class Analytics : public eng::Component {
 public:
  using AnalyticsInitEvent = std::function<void()>;

  // Set in the scene.
  bool dntDestroyOnLoad = false;  // survive scene loads and refuse a second service
  bool isDebug = false;           // diagnostic lines in the engine log
  bool isThrowTestException = false;

  // The check's answer; UNAVAILABLE_OTHER until it completes. Written on the worker thread.
  std::atomic<sdk::analytics::DependencyStatus> dependencyStatus{sdk::analytics::DependencyStatus::UNAVAILABLE_OTHER};

  // Raised once, on the worker thread, when the SDK is initialised.
  static inline SharedEvent OnAnalyticsInit;

  // The service in force, or null when none exists (or it was destroyed).
  static Analytics* Instance() { return instance.Get(); }
  // Whether the service in force wants periodic test errors (read by crash reporting on any thread).
  static bool TestExceptionsWanted() { return testExceptionsWanted.load(); }

  // Hands one event to the SDK: with its parameters when it has any, by name alone otherwise.
  void AddLog(const AnalitycsEvent& _event);
  // Writes `_s` to the engine log when isDebug is on. Any thread.
  void DebugLog(const std::string& _s) const;

  void Awake() override;
  // Starts the dependency check.
  void Start() override;
  void OnDestroy() override;

 protected:
  // Runs on the worker thread when the check completes.
  virtual void OnDependencyCheck(sdk::analytics::DependencyStatus _status, const std::string& _platformName);
  // Runs on the worker thread when the dependencies are available.
  virtual void InitializeAnalytics(const std::string& _platformName);

 private:
  static inline eng::Ref<Analytics> instance;
  static inline std::atomic<bool> testExceptionsWanted{false};
};

}  // namespace Nook
