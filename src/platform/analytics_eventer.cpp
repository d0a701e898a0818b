/*
 * Turns name and text pairs into an SDK event and hands it to the analytics service in force. The
 * event is sent first; the log text is built only when isDebug is on, which spares other runs the
 * string work.
 */
#include "platform/analytics_eventer.h"

#include "platform/analitycs_event.h"
#include "platform/analytics.h"

namespace platform {

void AnalyticsEventer::AddLog(const std::string& _eventName,
                              const std::vector<AnalyticsEventer_Parameter>& _eventParameters) {
  Nook::Analytics* service = Nook::Analytics::Instance();
  if (!service) return;

  Nook::AnalitycsEvent event(_eventName);
  for (const AnalyticsEventer_Parameter& p : _eventParameters)
    event.AddParameter(sdk::analytics::Parameter(p.parameterName, p.parameterValue));
  service->AddLog(event);

  if (service->isDebug) {
    std::string entry = "EventName = " + _eventName;
    for (const AnalyticsEventer_Parameter& p : _eventParameters) {
      entry += '\n';  // appended separately: "\n" + string trips a false -Wrestrict in GCC 12 at -O3
      entry += p.ToString();
    }
    service->DebugLog(entry);
  }
}

}  // namespace platform
