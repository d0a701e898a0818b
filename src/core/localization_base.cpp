#include "core/localization_base.h"

#include "core/localization_manager.h"

namespace core {

std::optional<std::string> LocalizationBase::GetTranslate(const std::string& _key) {
  const LocalizationManager::EnLanguage language = LocalizationManager::LanguageInForce();
  for (const LocElement& e : Instance()->elements) {
    if (e.key != _key) continue;
    if (language == LocalizationManager::EnLanguage::RUSSIAN) return e.rusText;
    if (language == LocalizationManager::EnLanguage::ENGLISH) return e.engText;
    // With no language in force a match gives nothing; the walk goes on to the end.
  }
  return std::nullopt;
}

}  // namespace core
