/*
 * Both handlers pass the name and parameters set in the scene to AnalyticsEventer::AddLog
 * unchanged.
 */
#include "platform/analytics_on_click_send_event.h"

#include "platform/analytics_eventer.h"

namespace platform {

void Analytics_OnClickSendEvent::LogEvent() { AnalyticsEventer::AddLog(eventName, parameters); }

void Analytics_OnClickSendEvent::OnClick() { AnalyticsEventer::AddLog(eventName, parameters); }

}  // namespace platform
