/*
 * Hooks the scene's close button to CloseWindow at Start; with no button set it only logs a
 * warning.
 */
#include "ui/utilit_close_window.h"

#include "core/audio_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_manager.h"

namespace Lumo::UI {

void UtilitCloseWindow::Start() {
  eng::Button* button = buttonCloseWindow.Get();
  if (!button) {
    eng::Log::Warning("UI", "close button of '{}' is not set", gameObject->name);
    return;
  }
  button->onClick.AddListener(this, [this] { CloseWindow(); });
}

void UtilitCloseWindow::CloseWindow() {
  Audio::AudioManager::Play(Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  closeEvent.Invoke();
  // Runs after the listeners and closes whichever window is on top by then, so a window opened by
  // a listener would be the one closed.
  UIManager::HideWindow();
}

}  // namespace Lumo::UI
