#pragma once
// A typed analytics parameter: the value is kept as text and parsed when the event is made.
#include <cstdint>
#include <string>

namespace Nook {

enum class ParameterValueType : int32_t { STRING = 0, LONG = 1, DOUBLE = 2 };

class AnalitycsParameter {
 public:
  ParameterValueType valueType = ParameterValueType::STRING;
  std::string name;
  std::string value;
};

}  // namespace Nook
