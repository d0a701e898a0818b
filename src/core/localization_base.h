#pragma once
// The table from text keys to their Russian and English texts, filled in the scene (the game's
// table is content::texts::GameTexts()). Code asks it for texts with GetTranslate.
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace core {

class LocalizationBase : public Singleton<LocalizationBase> {
 public:
  struct LocElement {
    std::string key;
    std::string rusText;
    std::string engText;
  };

  // Set in the scene; empty on creation.
  std::vector<LocElement> elements;

  // The text of the first element whose key is `_key` (exact, case-sensitive) in the language in
  // force; nothing when no element has that key (the caller shows no text).
  static std::optional<std::string> GetTranslate(const std::string& _key);
};

}  // namespace core
