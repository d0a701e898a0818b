#include "ui/back_navigation.h"

#include "core/audio_manager.h"
#include "core/wiring_check.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "sdk/mediation/mediation_sdk.h"
#include "ui/back_action.h"
#include "ui/ui_manager.h"
#include "ui/utilit_close_window.h"

namespace Lumo::UI {

bool BackNavigation::Back() {
  // A full-screen advert holds the back key, as the phone's advert screen does: nothing under it
  // may react.
  if (sdk::mediation::FullScreen().kind != sdk::mediation::AdKind::NONE) return false;
  // An advert over the game stops its time; what lies beneath it must not move until it closes.
  if (eng::Time::timeScale <= 0.0f) return false;
  UIManager* ui = core::Wired(uiManager, "UI", "the back button has no screen manager");
  if (!ui) return false;
  if (const eng::CanvasGroup* main = ui->GetComponent<eng::CanvasGroup>(); main && !main->interactable) return false;
  if (eng::GameObject* window = ui->TopWindow()) {
    if (BackAction* action = window->GetComponent<BackAction>()) return action->Back();
    if (UtilitCloseWindow* close = window->GetComponentInChildren<UtilitCloseWindow>()) {
      close->CloseWindow();
      return true;
    }
    Audio::AudioManager::Play(Audio::AudioManager::EnFixedClip::TAP_BUTTON);
    UIManager::HideWindow();
    return true;
  }
  eng::GameObject* screen = ui->CurrentScreen.Get();
  if (!screen) return false;
  BackAction* action = screen->GetComponent<BackAction>();
  return action && action->Back();
}

void BackNavigation::Update() {
  if (eng::Input::GetKeyDown(eng::Key::ESCAPE)) Back();
}

}  // namespace Lumo::UI
