#pragma once
// One analytics event on its way to the SDK: a name and the SDK's parameters in order.
#include <optional>
#include <string>
#include <vector>

#include "platform/analitycs_parameter.h"
#include "sdk/analytics/parameter.h"

namespace Nook {

class AnalitycsEvent {
 public:
  // An SDK parameter slot; empty stands for a missing entry.
  using SdkParameter = std::optional<sdk::analytics::Parameter>;

  std::string eventName;

  explicit AnalitycsEvent(std::string _eventName) : eventName(std::move(_eventName)) {}
  // Empty entries are skipped.
  AnalitycsEvent(std::string _eventName, const std::vector<SdkParameter>& _parameters);

  // Converts typed parameters: LONG to a 64-bit integer, DOUBLE to a double, anything else to text.
  // Numbers use the desktop's number format ("-12", "3.5"; the whole text must be the number).
  // A value that does not parse is an error for the caller: nothing is returned, `_error` (when
  // given) says which parameter failed, and a tagged warning is logged.
  static std::optional<AnalitycsEvent> FromTyped(std::string _eventName,
                                                 const std::vector<AnalitycsParameter>& _parameters,
                                                 std::string* _error = nullptr);

  // Appended in order, empty entries included.
  void AddParameter(SdkParameter _parameter) { parameters.push_back(std::move(_parameter)); }
  void AddParameter(const std::vector<SdkParameter>& _parameters);
  // A copy of the parameters, in order.
  std::vector<SdkParameter> GetParameters() const { return parameters; }

 private:
  std::vector<SdkParameter> parameters;
};

}  // namespace Nook
