#include "economy/chest_screen.h"

#include "core/audio_manager.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "ui/ui_manager.h"

void ChestScreen::Start() {
  if (eng::Button* b = buttonContinue.Get()) b->onClick.AddListener(this, [this] { ButtonContinue(); });
}

void ChestScreen::ButtonContinue() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  eng::GameObject* win = winScreen.Get();
  if (!win) {
    eng::Log::Warning("CHEST", "no win screen set on the chest screen");
    return;
  }
  Lumo::UI::UIManager::ShowScreen(win, nullptr, nullptr, nullptr, nullptr);
}
