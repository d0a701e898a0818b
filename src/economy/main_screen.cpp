#include "economy/main_screen.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "level/level_manager.h"
#include "ui/ui_manager.h"

void MainScreen::UpdateTextLevel() {
  eng::Text* text = textLevel.Get();
  if (!text) return;
  std::string level = LocalizationBase::GetTranslate("Level").value_or("");
  text->text = fmt::format("{0} {1}", level, LevelManager::Instance()->CurrentLevel() + 1);
}

void MainScreen::Start() {
  if (eng::Button* b = buttonSettings.Get()) b->onClick.AddListener(this, [this] { ButtonSettings(); });
  UpdateTextLevel();
}

void MainScreen::ButtonSettings() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  if (eng::GameObject* window = settingsWindow.Get()) Lumo::UI::UIManager::ShowWindow(window);
}

void MainScreen::OnEnable() { UpdateTextLevel(); }
