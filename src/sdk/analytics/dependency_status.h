#pragma once
// The result of the analytics SDK's dependency check: 0 means everything the SDK needs is there.
#include <cstdint>
#include <string_view>

namespace sdk::analytics {

enum class DependencyStatus : int32_t {
  AVAILABLE = 0,
  UNAVAILABLE_DISABLED = 1,
  UNAVAILABLE_INVALID = 2,
  UNAVAILABLE_MISSING = 3,
  UNAVAILABLE_PERMISSION = 4,
  UNAVAILABLE_UPDATE_REQUIRED = 5,
  UNAVAILABLE_UPDATING = 6,
  UNAVAILABLE_OTHER = 7,
};

// The status's name as written in log lines ("UNAVAILABLE_MISSING"); "UNKNOWN" outside the range.
std::string_view DependencyStatusName(DependencyStatus _status);

}  // namespace sdk::analytics
