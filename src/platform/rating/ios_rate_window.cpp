/*
 * A press plays the tap sound, stores the rating flag, which makes RateManager::IsShowRate answer
 * false from then on, and logs the event; nothing here hides the window.
 */
#include "platform/rating/ios_rate_window.h"

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/ui/button.h"
#include "platform/analytics_eventer.h"

namespace platform {

void IosRateWindow::Start() {
  if (eng::Button* b = buttonRate.Get()) b->onClick.AddListener(this, [this] { ButtonRate(); });
}

void IosRateWindow::ButtonRate() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  Lumo::Save::SaveManager::SetKey(core::keys::RATE_US, true);
  AnalyticsEventer::AddLog("RateIOS", {});
}

}  // namespace platform
