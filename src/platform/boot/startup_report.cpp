/*
 * Logs how long start-up took, once, when the main screen is ready for the player. Update polls
 * Reached each frame until then.
 */
#include "platform/boot/startup_report.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/process_clock.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_manager.h"

namespace platform {

bool StartupReport::Reached() const {
  Lumo::UI::UIManager* manager = uiManager.Get();
  // The previous frame was drawn once a second Update comes round.
  if (!manager) return framesSeen >= 2;
  if (!manager->IsSelectedMainScreenLocal()) return false;
  auto* group = manager->GetComponent<eng::CanvasGroup>();
  eng::GameObject* screen = manager->CurrentScreen.Get();
  auto* screenGroup = screen ? screen->GetComponent<eng::CanvasGroup>() : nullptr;
  // A missing group doesn't hold the milestone back. A screen still fading in, at alpha 0.9 say,
  // does.
  return (!group || group->interactable) && (!screenGroup || screenGroup->alpha >= 1.0f);
}

void StartupReport::Update() {
  ++framesSeen;
  if (reported || !Reached()) return;
  // Stays set, so enabling the component again can't log a second line.
  reported = true;
  eng::Log::Info("BOOT", "{} after {:.1f} ms (unix {:.3f}, frame {})", milestone,
                 eng::ProcessClock::SecondsSinceStart() * 1000.0, eng::ProcessClock::UnixSeconds(),
                 eng::Time::frameCount);
  SetEnabled(false);
}

}  // namespace platform
