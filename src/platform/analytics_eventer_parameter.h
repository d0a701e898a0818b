#pragma once
// A name and a text value attached to an analytics event (also set in the scene inside arrays).
#include <string>

namespace platform {

class AnalyticsEventer_Parameter {
 public:
  std::string parameterName;
  std::string parameterValue;

  AnalyticsEventer_Parameter() = default;
  AnalyticsEventer_Parameter(std::string _parameterName, std::string _parameterValue)
      : parameterName(std::move(_parameterName)), parameterValue(std::move(_parameterValue)) {}

  // "Name = <name>    ,    Value = <value>", as the debug log shows it.
  std::string ToString() const { return "Name = " + parameterName + "    ,    Value = " + parameterValue; }
};

}  // namespace platform
