#pragma once
// The language setting of the game (automatic, forced Russian or forced English) and the
// language in force, decided afresh at each use: automatic means Russian on a Russian device
// (eng::Device::Language, which --language overrides) and English on every other.
#include <cstdint>

#include "core/singleton.h"

namespace core {

class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  enum class EnTypeLocalization : int32_t { AUTOMATICALLY = 0, RU = 1, EN = 2 };
  // The language texts are shown in; NONE for a setting outside the three values.
  enum class EnLanguage { NONE, RUSSIAN, ENGLISH };

  // Set in the scene, never changed by the game.
  EnTypeLocalization typeLocalization = EnTypeLocalization::AUTOMATICALLY;

  // The language in force for the scene's manager (created bare when the scene has none).
  static EnLanguage LanguageInForce();
  // The language a setting gives on this device.
  static EnLanguage LanguageFor(EnTypeLocalization _type);
};

}  // namespace core
