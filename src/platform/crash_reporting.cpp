#include "platform/crash_reporting.h"

#include "engine/time/time.h"
#include "platform/analytics.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/crash_reports.h"

namespace Nook {

void CrashReporting::OnEnable() {
  subscription = Analytics::OnAnalyticsInit.Subscribe([this] { Init(); });
}

void CrashReporting::OnDisable() {
  // Returns only once a start-up running on the worker thread is done with this component.
  Analytics::OnAnalyticsInit.Unsubscribe(subscription);
  subscription = 0;
}

void CrashReporting::Init() {
  debug = Analytics::TestExceptionsWanted();
  sdk::analytics::FetchDefaultApp();
  isInit = true;
  // Reported and done: the test error ends Init, and the other start-up subscribers still run.
  RaiseTestError();
}

void CrashReporting::ThrowExceptionEvery60Updates() {
  if (!isInit || !debug) return;
  if (currentTimer < static_cast<float>(delayBetweenExceptions)) {
    currentTimer += eng::Time::unscaledDeltaTime;
    return;
  }
  currentTimer = 0.0f;
  RaiseTestError();
}

void CrashReporting::RaiseTestError() { sdk::analytics::RecordCrashReport("test", TEST_EXCEPTION_MESSAGE); }

}  // namespace Nook
