#include "platform/shared_event.h"

#include <algorithm>
#include <exception>

#include "sdk/analytics/crash_reports.h"

namespace Nook {

SharedEvent::Token SharedEvent::Subscribe(Callback _callback) {
  std::lock_guard lock(mutex);
  subscribers.emplace_back(nextToken, std::move(_callback));
  return nextToken++;
}

void SharedEvent::Unsubscribe(Token _token) {
  // Waits for a raise in progress on another thread: that is what makes leaving safe.
  std::lock_guard lock(mutex);
  std::erase_if(subscribers, [_token](const auto& s) { return s.first == _token; });
}

bool SharedEvent::HasSubscribers() const {
  std::lock_guard lock(mutex);
  return !subscribers.empty();
}

void SharedEvent::Invoke() {
  std::lock_guard lock(mutex);
  const auto snapshot = subscribers;
  for (const auto& [token, callback] : snapshot) {
    // Skip one that an earlier subscriber removed during this raise.
    const Token t = token;
    if (std::none_of(subscribers.begin(), subscribers.end(), [t](const auto& s) { return s.first == t; })) continue;
    try {
      callback();
    } catch (const std::exception& e) {
      sdk::analytics::RecordCrashReport("exception", e.what());
    } catch (...) {
      sdk::analytics::RecordCrashReport("exception", "unknown exception in an analytics start-up subscriber");
    }
  }
}

}  // namespace Nook
