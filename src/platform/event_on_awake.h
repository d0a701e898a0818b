#pragma once
// Sends an analytics event configured in the scene once per installation, when created. The
// marker that it was sent is the raw preferences name prefixKey + eventName (no project prefix).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "platform/analytics_eventer_parameter.h"

namespace platform {

class EventOnAwake : public eng::Component {
 public:
  // Set in the scene.
  std::string eventName;
  std::vector<AnalyticsEventer_Parameter> parameters;
  bool oneshotEvent = false;

  // Runs by itself when the component wakes; sends only a one-shot event not yet marked sent.
  void LogEvent();

  void Awake() override { LogEvent(); }

 private:
  std::string prefixKey;
};

}  // namespace platform
