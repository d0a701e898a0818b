/*
 * Logs the configured event, then stores a marker under its name that stops later runs from
 * logging it again.
 */
#include "platform/event_on_awake.h"

#include "core/save_manager.h"
#include "platform/analytics_eventer.h"

namespace platform {

void EventOnAwake::LogEvent() {
  if (!oneshotEvent) return;
  eng::PrefsStore& store = Lumo::Save::SaveManager::RawStore();
  const std::string marker = prefixKey + eventName;
  if (store.HasKey(marker)) return;
  AnalyticsEventer::AddLog(eventName, parameters);
  store.SetInt(marker, 1);
}

}  // namespace platform
