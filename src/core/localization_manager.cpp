/*
 * Turns the scene's language setting into the one concrete language that callers switch on, asking
 * the device only when the setting is automatic.
 */
#include "core/localization_manager.h"

#include "engine/device/device.h"

namespace core {

LocalizationManager::EnLanguage LocalizationManager::LanguageInForce() {
  return LanguageFor(Instance()->typeLocalization);
}

LocalizationManager::EnLanguage LocalizationManager::LanguageFor(EnTypeLocalization _type) {
  switch (_type) {
    case EnTypeLocalization::AUTOMATICALLY:
      return eng::Device::Language() == eng::SystemLanguage::RUSSIAN ? EnLanguage::RUSSIAN : EnLanguage::ENGLISH;
    case EnTypeLocalization::RU: return EnLanguage::RUSSIAN;
    case EnTypeLocalization::EN: return EnLanguage::ENGLISH;
  }
  // A value outside the three cases falls through to here, so callers must handle NONE.
  return EnLanguage::NONE;
}

}  // namespace core
