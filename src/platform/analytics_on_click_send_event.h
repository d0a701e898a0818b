#pragma once
// Sends an analytics event configured in the scene when invoked, typically by a button.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "platform/analytics_eventer_parameter.h"

namespace platform {

class Analytics_OnClickSendEvent : public eng::Component {
 public:
  // Set in the scene.
  std::string eventName;
  std::vector<AnalyticsEventer_Parameter> parameters;

  // Bind to a button's click (or any scene event): sends eventName with parameters.
  void LogEvent();

 private:
  void OnClick();
};

}  // namespace platform
