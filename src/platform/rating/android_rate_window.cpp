/*
 * Runs the star window from a fresh start each time it is enabled: a star press lights the row up
 * to it, records the count and reveals the confirm button. Confirming logs the count, opens the
 * store page if it is high enough, hides the window and stores the rating. The steps share
 * currentCountStars, where 0 means nothing is chosen and blocks a confirm.
 */
#include "platform/rating/android_rate_window.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "platform/analytics_eventer.h"
#include "platform/rating/store_page.h"
#include "ui/ui_manager.h"

namespace platform {

void AndroidRateWindow::OnEnable() {
  // A reopened window must not keep the previous choice, so count, stars and confirm button are
  // reset together.
  currentCountStars = 0;
  ShowStars(0);
  if (eng::Button* b = buttonRate.Get()) b->gameObject->SetActive(false);
}

void AndroidRateWindow::Start() {
  for (size_t i = 0; i < stars.size(); ++i)
    if (eng::Button* star = stars[i].Get()) {
      // Copied per star because the listener outlives the loop; counted from 1 since 0 stands for
      // no choice.
      const int count = static_cast<int>(i) + 1;
      star->onClick.AddListener(this, [this, count] { ButtonStar(count); });
    }
  if (eng::Button* b = buttonRate.Get()) b->onClick.AddListener(this, [this] { ButtonRate(); });
}

// Lights the first _count stars: with 3, indexes 0, 1 and 2 show their filled child and the rest
// hide it. Unset stars and stars without a child are skipped.
void AndroidRateWindow::ShowStars(int _count) {
  for (size_t i = 0; i < stars.size(); ++i) {
    eng::Button* star = stars[i].Get();
    if (!star || star->transform->ChildCount() == 0) continue;
    star->transform->GetChild(0)->gameObject->SetActive(static_cast<int>(i) < _count);
  }
}

void AndroidRateWindow::ButtonStar(int countStars) {
  ShowStars(countStars);
  currentCountStars = countStars;
  if (eng::Button* b = buttonRate.Get()) b->gameObject->SetActive(true);
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
}

void AndroidRateWindow::ButtonRate() {
  if (currentCountStars == 0) return;
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  AnalyticsEventer::AddLog("RateAndroid", {AnalyticsEventer_Parameter("CountStars", fmt::format("{0}", currentCountStars))});
  // With the default minimum of 5, a choice of 4 is logged and stored but opens no page.
  if (currentCountStars >= minCountStars) eng::Device::OpenURL(StorePageUrl());
  // Cleared first: the window's fade-out still takes presses for a moment, and a second confirm
  // would send the rating and open the store page again.
  currentCountStars = 0;
  Lumo::UI::UIManager::HideWindow();
  Lumo::Save::SaveManager::SetKey(core::keys::RATE_US, true);
}

void AndroidRateWindow::CloseEvent() { AnalyticsEventer::AddLog("CloseRateWindow", {}); }

}  // namespace platform
