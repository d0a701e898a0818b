/*
 * Brings the analytics SDK up in stages and passes events to it. Start asks for the dependency
 * check, its completion enters OnDependencyCheck, and only an AVAILABLE answer leads on to
 * InitializeAnalytics.
 */
#include "platform/analytics.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "sdk/analytics/analytics_sdk.h"

namespace Nook {

void Analytics::Awake() {
  if (dntDestroyOnLoad) {
    eng::KeepAcrossLoads(gameObject);
    // Returning here leaves the first service's instance and test flag untouched. A service
    // already being destroyed doesn't count, so this one may replace it.
    if (Analytics* current = Instance(); current && current != this && !current->IsDestroying()) {
      eng::Destroy(gameObject);  // a reloaded scene's copy: the first service stays
      return;
    }
  }
  instance = eng::Ref<Analytics>(this);
  testExceptionsWanted = isThrowTestException;
}

void Analytics::Start() {
  // Everything the worker needs is read here, on the main thread, before it starts.
  std::string platformName(eng::Device::PlatformName());
  // The name is captured by value because Start may have returned before the completion runs.
  sdk::analytics::CheckDependenciesAsync(
      [this, platformName](sdk::analytics::DependencyStatus _status) { OnDependencyCheck(_status, platformName); });
}

void Analytics::OnDestroy() {
  // The completion runs on this component; it must be over before the component is freed.
  sdk::analytics::WaitForPendingChecks();
}

void Analytics::OnDependencyCheck(sdk::analytics::DependencyStatus _status, const std::string& _platformName) {
  // Stored before the branch, so handlers of OnAnalyticsInit already read AVAILABLE.
  dependencyStatus = _status;
  if (_status == sdk::analytics::DependencyStatus::AVAILABLE) {
    InitializeAnalytics(_platformName);
  } else {
    eng::Log::Error("ANALYTICS", "Could not resolve all analytics dependencies: {}",
                    sdk::analytics::DependencyStatusName(_status));
  }
}

void Analytics::InitializeAnalytics(const std::string& _platformName) {
  sdk::analytics::FetchDefaultApp();
  DebugLog("Enabling data collection.");
  sdk::analytics::EnableDataCollection(true);
  DebugLog("Set user properties.");
  sdk::analytics::SetUserProperty(sdk::analytics::USER_PROPERTY_SIGN_UP_METHOD, _platformName);
  // Thirty minutes in milliseconds: 30 * 60 * 1000 = 1800000.
  sdk::analytics::SetSessionTimeout(30LL * 60 * 1000);
  // Raised last, so subscribers run after collection is enabled and the user property and session
  // timeout are set.
  if (OnAnalyticsInit.HasSubscribers()) OnAnalyticsInit.Invoke();
}

void Analytics::AddLog(const AnalitycsEvent& _event) {
  std::vector<AnalitycsEvent::SdkParameter> parameters = _event.GetParameters();
  if (!parameters.empty()) {
    sdk::analytics::RecordEvent(_event.eventName, parameters);
  } else {
    sdk::analytics::RecordEvent(_event.eventName);
  }
}

void Analytics::DebugLog(const std::string& _s) const {
  if (isDebug) eng::Log::Info("ANALYTICS", "{}", _s);
}

}  // namespace Nook
