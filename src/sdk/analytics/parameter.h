#pragma once
// One analytics event parameter: a name and a text, 64-bit integer or double value.
#include <cstdint>
#include <string>
#include <variant>

namespace sdk::analytics {

class Parameter {
 public:
  using Value = std::variant<std::string, int64_t, double>;

  Parameter(std::string _name, std::string _value) : name(std::move(_name)), value(std::move(_value)) {}
  Parameter(std::string _name, const char* _value) : name(std::move(_name)), value(std::string(_value)) {}
  Parameter(std::string _name, int64_t _value) : name(std::move(_name)), value(_value) {}
  Parameter(std::string _name, double _value) : name(std::move(_name)), value(_value) {}

  const std::string& Name() const { return name; }
  const Value& GetValue() const { return value; }

  bool operator==(const Parameter&) const = default;

 private:
  std::string name;
  Value value;
};

}  // namespace sdk::analytics
