/*
 * Maps each dependency status to fixed text for logging; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "sdk/analytics/dependency_status.h"

namespace sdk::analytics {

std::string_view DependencyStatusName(DependencyStatus _status) {
  switch (_status) {
    case DependencyStatus::AVAILABLE: return "AVAILABLE";
    case DependencyStatus::DISABLED: return "DISABLED";
    case DependencyStatus::NOT_CONFIGURED: return "NOT_CONFIGURED";
    case DependencyStatus::MISSING_COMPONENT: return "MISSING_COMPONENT";
    case DependencyStatus::NO_PERMISSION: return "NO_PERMISSION";
    case DependencyStatus::OUTDATED: return "OUTDATED";
    case DependencyStatus::UPDATING: return "UPDATING";
    case DependencyStatus::UNAVAILABLE_OTHER: return "UNAVAILABLE_OTHER";
  }
  // Reached only by a value cast from an integer outside the enumerators, such as 8.
  return "UNKNOWN";
}

}  // namespace sdk::analytics
