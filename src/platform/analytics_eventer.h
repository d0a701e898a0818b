#pragma once
// The one call game code uses to report an analytics event with text parameters.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "platform/analytics_eventer_parameter.h"

namespace platform {

class AnalyticsEventer : public eng::Component {
 public:
  // Sends `_eventName` with the parameters in order (an empty list for none) to the analytics
  // service in force; without one the event is dropped. With the service's isDebug on, the event
  // is also written to the engine log. Main thread.
  static void AddLog(const std::string& _eventName, const std::vector<AnalyticsEventer_Parameter>& _eventParameters);
};

}  // namespace platform
