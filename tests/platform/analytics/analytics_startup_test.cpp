// The analytics start-up on the SDK's worker thread. This program also runs under
// ThreadSanitizer in CI, so every test here crosses the main thread and the worker.
#include <atomic>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/analytics.h"
#include "platform/analytics_eventer.h"
#include "platform/crash_reporting.h"
#include "engine/device/device.h"
#include "platform/game_analytics_fixture.h"
#include "sdk/analytics/crash_reports.h"

namespace {

using sdk::analytics::DependencyStatus;

class AnalyticsStartup : public GameAnalyticsFixture {
 protected:
  // The scene's analytics object: the service and crash reporting beside it.
  void Build(bool _debug = true, bool _testErrors = false) {
    eng::BuildScope scope;
    object = eng::GameObject::Create("Analytics");
    analytics = object->AddComponent<Nook::Analytics>();
    analytics->isDebug = _debug;
    analytics->isThrowTestException = _testErrors;
    crash = object->AddComponent<Nook::CrashReporting>();
  }

  eng::GameObject* object = nullptr;
  Nook::Analytics* analytics = nullptr;
  Nook::CrashReporting* crash = nullptr;
};

TEST_F(AnalyticsStartup, InitialisesOnTheWorkerAndStartsCrashReporting) {
  eng::LogCapture log;
  std::atomic<int> laterSubscriber{0};
  Build();
  auto token = Nook::Analytics::OnAnalyticsInit.Subscribe([&] { ++laterSubscriber; });
  const int reportsBefore = sdk::analytics::CrashReportCount();

  Step();  // Start: the check begins
  sdk::analytics::WaitForPendingChecks();

  EXPECT_EQ(analytics->dependencyStatus.load(), DependencyStatus::AVAILABLE);
  EXPECT_TRUE(crash->isInit.load());
  EXPECT_FALSE(crash->debug.load());
  // The test error of Init is reported and does not keep the later subscriber from its call.
  EXPECT_EQ(laterSubscriber.load(), 1);
  EXPECT_EQ(sdk::analytics::CrashReportCount(), reportsBefore + 1);
  auto reports = Lines("crash-reports.jsonl");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("message": "Test exception please ignore!")"), std::string::npos);

  sdk::analytics::State state = sdk::analytics::CurrentState();
  EXPECT_TRUE(state.appStarted);
  EXPECT_TRUE(state.collectionEnabled);
  EXPECT_EQ(state.userProperties[sdk::analytics::USER_PROPERTY_SIGN_UP_METHOD], std::string(eng::Device::PlatformName()));
  EXPECT_EQ(state.sessionTimeoutMilliseconds, 30 * 60 * 1000);

  std::vector<std::string> debugLines;
  for (const eng::LogLine& l : log.Lines())
    if (l.tag == "ANALYTICS") debugLines.push_back(l.text);
  EXPECT_EQ(debugLines, (std::vector<std::string>{"Enabling data collection.", "Set user properties."}));

  Nook::Analytics::OnAnalyticsInit.Unsubscribe(token);
  Step(10);  // the game goes on
}

TEST_F(AnalyticsStartup, UnavailableDependenciesLogTheStatusAndStillRecordEvents) {
  sdk::analytics::Settings settings;
  settings.checkResult = DependencyStatus::MISSING_COMPONENT;
  sdk::analytics::Configure(settings);
  eng::LogCapture log;
  Build();
  Step();
  sdk::analytics::WaitForPendingChecks();

  EXPECT_EQ(analytics->dependencyStatus.load(), DependencyStatus::MISSING_COMPONENT);
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: MISSING_COMPONENT"));
  EXPECT_FALSE(crash->isInit.load());
  EXPECT_FALSE(sdk::analytics::CurrentState().appStarted);

  platform::AnalyticsEventer::AddLog("Lose", {{"Index", "3"}});
  EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
}

TEST_F(AnalyticsStartup, EventsDuringTheCheckAreWrittenAtOnce) {
  Build(false);
  Step();  // the worker may now be initialising while the main thread logs
  for (int i = 0; i < 20; ++i) platform::AnalyticsEventer::AddLog("Strike", {{"Index", std::to_string(i)}});
  sdk::analytics::WaitForPendingChecks();
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_NE(lines[19].find(R"({"name": "Index", "value": "19"})"), std::string::npos);
}

TEST_F(AnalyticsStartup, DestroyingTheServiceAndCrashReportingWhileTheCheckRunsIsSafe) {
  Build();
  Step();
  eng::Destroy(object);  // freed at the end of this frame, possibly before the worker is done
  Step();
  EXPECT_EQ(Nook::Analytics::Instance(), nullptr);
  EXPECT_FALSE(Nook::Analytics::OnAnalyticsInit.HasSubscribers());
  Step(5);
}

TEST_F(AnalyticsStartup, DisabledCrashReportingIsNotInitialised) {
  Build();
  object->AddComponent<Nook::CrashReporting>();  // a second one that stays enabled
  crash->SetEnabled(false);
  Step();
  sdk::analytics::WaitForPendingChecks();
  EXPECT_FALSE(crash->isInit.load());
  EXPECT_TRUE(object->GetComponents<Nook::CrashReporting>()[1]->isInit.load());
}

TEST_F(AnalyticsStartup, PeriodicTestErrorsFollowRealTimeFromInitialisation) {
  Build(false, true);
  Step();
  sdk::analytics::WaitForPendingChecks();
  ASSERT_TRUE(crash->debug.load());
  const int afterInit = sdk::analytics::CrashReportCount();

  eng::Time::timeScale = 0.0f;  // a paused game (an interstitial) does not hold the timer back
  Step(59 * 60 + 30);
  EXPECT_EQ(sdk::analytics::CrashReportCount(), afterInit);
  Step(60);
  EXPECT_EQ(sdk::analytics::CrashReportCount(), afterInit + 1);
  Step(59 * 60);
  EXPECT_EQ(sdk::analytics::CrashReportCount(), afterInit + 1);
  Step(60);
  EXPECT_EQ(sdk::analytics::CrashReportCount(), afterInit + 2);
  EXPECT_EQ(Lines("crash-reports.jsonl").size(), 3u);
}

}  // namespace
