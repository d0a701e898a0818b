#include "economy/main_screen.h"

#include <fmt/format.h>

#include "core/localization_base.h"
#include "engine/ui/text.h"
#include "level/level_manager.h"

void MainScreen::UpdateTextLevel() {
  eng::Text* text = textLevel.Get();
  if (!text) return;
  std::string level = LocalizationBase::GetTranslate("Level").value_or("");
  text->text = fmt::format("{0} {1}", level, LevelManager::Instance()->CurrentLevel() + 1);
}

void MainScreen::Start() { UpdateTextLevel(); }

void MainScreen::OnEnable() { UpdateTextLevel(); }
