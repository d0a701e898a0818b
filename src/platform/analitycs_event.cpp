/*
 * Turns typed or ready-made parameters into an event the analytics SDK can take. FromTyped parses
 * each text value by its declared type and stops at the first failure, so a caller gets a complete
 * event or none.
 */
#include "platform/analitycs_event.h"

#include <charconv>

#include "engine/core/decimal.h"
#include "engine/core/log.h"

namespace Nook {
namespace {
template <typename T>
std::optional<T> ParseWhole(const std::string& _text) {
  // from_chars stops at the first character that doesn't fit, so "12a" leaves ptr short of end and
  // is refused. A number beyond T's range is reported through ec.
  T out{};
  const char* end = _text.data() + _text.size();
  auto [ptr, ec] = std::from_chars(_text.data(), end, out);
  if (ec != std::errc() || ptr != end || _text.empty()) return std::nullopt;
  return out;
}
}  // namespace

AnalitycsEvent::AnalitycsEvent(std::string _eventName, const std::vector<SdkParameter>& _parameters)
    : eventName(std::move(_eventName)) {
  for (const SdkParameter& p : _parameters)
    if (p) parameters.push_back(p);
}

std::optional<AnalitycsEvent> AnalitycsEvent::FromTyped(std::string _eventName,
                                                        const std::vector<AnalitycsParameter>& _parameters,
                                                        std::string* _error) {
  AnalitycsEvent event(std::move(_eventName));
  for (const AnalitycsParameter& p : _parameters) {
    switch (p.valueType) {
      case ParameterValueType::LONG:
        if (auto v = ParseWhole<int64_t>(p.value)) {
          event.AddParameter(sdk::analytics::Parameter(p.name, *v));
          // This continue belongs to the loop and goes to the next parameter. A failed parse takes
          // the break below, which leaves only the switch and so reaches the error report.
          continue;
        }
        break;
      case ParameterValueType::DOUBLE:
        if (auto v = eng::ParseDecimal(p.value)) {
          event.AddParameter(sdk::analytics::Parameter(p.name, *v));
          continue;
        }
        break;
      default:
        event.AddParameter(sdk::analytics::Parameter(p.name, p.value));
        continue;
    }
    std::string message = fmt::format("event {}: parameter {} = \"{}\" is not a {}", event.eventName, p.name,
                                      p.value, p.valueType == ParameterValueType::LONG ? "64-bit integer" : "number");
    eng::Log::Warning("ANALYTICS", "{}", message);
    // Moved only now because the log call above still needs the text.
    if (_error) *_error = std::move(message);
    return std::nullopt;
  }
  return event;
}

void AnalitycsEvent::AddParameter(const std::vector<SdkParameter>& _parameters) {
  parameters.insert(parameters.end(), _parameters.begin(), _parameters.end());
}

}  // namespace Nook
