/*
 * Start picks one branch by content type, and each branch asks LocalizationManager for the
 * language in force and copies the matching field into the widget on the same object. Nothing
 * listens for a later language change, so the widget keeps what it got at Start. A missing widget
 * is logged with its scene path.
 */
#include "core/localizations.h"

#include "core/localization_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace core {

namespace {
std::string WithLineBreaks(const std::string& _text) {
  std::string out;
  out.reserve(_text.size());
  for (size_t i = 0; i < _text.size(); ++i) {
    // The bound check keeps a lone slash at the end of the text as it is. "Hi/nyou" has seven
    // characters and comes out as six, with the extra step skipping the "n".
    if (_text[i] == '/' && i + 1 < _text.size() && _text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += _text[i];
    }
  }
  return out;
}
}  // namespace

void Localizations::Start() {
  if (typeContent == enTypeContent::SPRITE) {
    ApplySprite();
  } else if (typeContent == enTypeContent::TEXT) {
    ApplyText();
  }
}

void Localizations::ApplySprite() {
  auto* image = GetComponent<eng::Image>();
  if (!image) {
    eng::Log::Warning("LOCALIZATION", "{}: no image widget to localise", PathInScene());
    return;
  }
  switch (LocalizationManager::LanguageInForce()) {
    case LocalizationManager::EnLanguage::RUSSIAN: image->sprite = rusSprite; break;
    case LocalizationManager::EnLanguage::ENGLISH: image->sprite = engSprite; break;
    case LocalizationManager::EnLanguage::NONE: break;
  }
}

void Localizations::ApplyText() {
  auto* widget = GetComponent<eng::Text>();
  // Runs before the widget and language checks, so an empty field is reported even when nothing
  // gets shown.
  ErrorCheck();
  std::string* chosen = nullptr;
  switch (LocalizationManager::LanguageInForce()) {
    case LocalizationManager::EnLanguage::RUSSIAN: chosen = &rusText; break;
    case LocalizationManager::EnLanguage::ENGLISH: chosen = &engText; break;
    case LocalizationManager::EnLanguage::NONE: return;
  }
  *chosen = WithLineBreaks(*chosen);
  if (!widget) {
    eng::Log::Warning("LOCALIZATION", "{}: no text widget to localise", PathInScene());
    return;
  }
  widget->text = *chosen;
}

void Localizations::ErrorCheck() {
  if (rusText.empty() || engText.empty()) eng::Log::Error("LOCALIZATION", "{} - Пустое поле локализации", PathInScene());
}

std::string Localizations::PathInScene() const {
  std::string path = gameObject->name;
  // Walks up to the root, putting each parent's name in front: "Title" becomes "Panel/Title", then
  // "Canvas/Panel/Title".
  for (const eng::Transform* t = transform->GetParent(); t; t = t->GetParent()) path = t->gameObject->name + "/" + path;
  return path;
}

}  // namespace core
