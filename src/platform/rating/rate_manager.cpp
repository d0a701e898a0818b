/*
 * Decides from the stored rating flag and the current level whether a rating prompt is due, and
 * opens the window if so. A due prompt without a window gives a warning and false, so callers can
 * tell that nothing opened.
 */
#include "platform/rating/rate_manager.h"

#include <algorithm>

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/core/log.h"
#include "ui/ui_manager.h"

namespace platform {

bool RateManager::ShowRateWindow() { return Instance()->ShowRateWindowLocal(); }

bool RateManager::ShowRateWindowLocal() {
  if (!IsShowRate()) return false;
  eng::GameObject* window = androidRateWindow.Get();
  if (!window) {
    eng::Log::Warning("RATE", "the rating prompt is due but the scene gave no rating window");
    return false;
  }
  Lumo::UI::UIManager::ShowWindow(window);
  return true;
}

int RateManager::CurrentLevel() const {
  return currentLevel ? currentLevel() : Lumo::Save::SaveManager::GetKey(core::keys::LEVEL, 0);
}

// A stored rating overrules both level rules. With specificLevels {3} and dividerLevel 5, levels
// 0, 3, 5 and 10 are due.
bool RateManager::IsShowRate() const {
  if (Lumo::Save::SaveManager::GetKey(core::keys::RATE_US, false)) return false;
  const int level = CurrentLevel();
  if (std::find(specificLevels.begin(), specificLevels.end(), level) != specificLevels.end()) return true;
  // A divider of 0 would make the rule undefined; it means "no periodic prompt".
  return dividerLevel > 0 && level % dividerLevel == 0;
}

}  // namespace platform
