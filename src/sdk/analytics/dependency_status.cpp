#include "sdk/analytics/dependency_status.h"

namespace sdk::analytics {

std::string_view DependencyStatusName(DependencyStatus _status) {
  switch (_status) {
    case DependencyStatus::AVAILABLE: return "AVAILABLE";
    case DependencyStatus::UNAVAILABLE_DISABLED: return "UNAVAILABLE_DISABLED";
    case DependencyStatus::UNAVAILABLE_INVALID: return "UNAVAILABLE_INVALID";
    case DependencyStatus::UNAVAILABLE_MISSING: return "UNAVAILABLE_MISSING";
    case DependencyStatus::UNAVAILABLE_PERMISSION: return "UNAVAILABLE_PERMISSION";
    case DependencyStatus::UNAVAILABLE_UPDATE_REQUIRED: return "UNAVAILABLE_UPDATE_REQUIRED";
    case DependencyStatus::UNAVAILABLE_UPDATING: return "UNAVAILABLE_UPDATING";
    case DependencyStatus::UNAVAILABLE_OTHER: return "UNAVAILABLE_OTHER";
  }
  return "UNKNOWN";
}

}  // namespace sdk::analytics
