#pragma once
// Crash reporting: starts once analytics is up and, when asked to, raises a test error every
// `delayBetweenExceptions` seconds of real time. A test error is reported to the crash reporter
// and ends only the step that raised it, never the game or its thread.
#include <atomic>

#include "engine/core/component.h"
#include "platform/shared_event.h"

namespace Nook {

class CrashReporting : public eng::Component {
 public:
  static constexpr const char* TEST_EXCEPTION_MESSAGE = "Test exception please ignore!";

  int delayBetweenExceptions = 60;  // seconds of real time; set in the scene
  float currentTimer = 0.0f;        // seconds counted toward the next test error
  // Written by Init on the analytics worker thread, read every frame on the main thread.
  std::atomic<bool> isInit{false};
  std::atomic<bool> debug{false};

  // Subscribed to the analytics start-up while enabled. Runs on the worker thread.
  void Init();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { ThrowExceptionEvery60Updates(); }

 private:
  void ThrowExceptionEvery60Updates();
  static void RaiseTestError();
  SharedEvent::Token subscription = 0;
};

}  // namespace Nook
