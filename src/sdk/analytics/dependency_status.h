#pragma once
// The result of the analytics SDK's dependency check: 0 means everything the SDK needs is there.
#include <cstdint>
#include <string_view>

namespace sdk::analytics {

enum class DependencyStatus : int32_t {
  AVAILABLE = 0,
  DISABLED = 1,
  NOT_CONFIGURED = 2,
  MISSING_COMPONENT = 3,
  NO_PERMISSION = 4,
  OUTDATED = 5,
  UPDATING = 6,
  UNAVAILABLE_OTHER = 7,
};

// The status's name as written in log lines ("MISSING_COMPONENT"); "UNKNOWN" outside the range.
std::string_view DependencyStatusName(DependencyStatus _status);

}  // namespace sdk::analytics
