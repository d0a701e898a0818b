/*
 * Finds the open settings window in Plays, then in Play draws which links to press, taps them one
 * by one and closes the window. One timer, openFor, paces the opening delay, the gap between taps
 * and the retry of the close, so steps rewind it. Play uses the pointer Plays stored, so Plays
 * must come first in the frame.
 */
#include "autoplay/screens/settings_window_player.h"

#include "economy/main_screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "platform/settings/settings_window.h"
#include "ui/utilit_close_window.h"

namespace autoplay {
namespace {
// A close that has not taken effect by then (a missed tap) is tried again.
constexpr double CLOSE_RETRY_SECONDS = 2.0;
}  // namespace

bool SettingsWindowPlayer::Plays(const Look& _look) {
  eng::GameObject* main = _look.MainScreen();
  const economy::MainScreen* screen = main ? main->GetComponent<economy::MainScreen>() : nullptr;
  eng::GameObject* window = screen ? screen->settingsWindow.Get() : nullptr;
  open = window && window->ActiveInHierarchy() ? window->GetComponent<platform::SettingsWindow>() : nullptr;
  // Forgetting the opening here makes the next one draw afresh.
  if (!open) seen = false;
  return open != nullptr;
}

void SettingsWindowPlayer::Play(const Look&) {
  if (!seen) {
    seen = true;
    // One of the two links, or both.
    const int pick = firstOpening ? 2 : std::uniform_int_distribution<int>(0, 2)(hands.rng);
    firstOpening = false;
    // Pick 0 is the rate link alone, 1 more games alone, 2 both.
    wantsRate = pick != 1;
    wantsMoreGames = pick != 0;
    closing = false;
    openFor = 0.0;
    hands.Progress();
  }
  openFor += eng::Time::unscaledDeltaTime;
  if (openFor < hands.settings.buttonDelaySeconds) return;
  if (closing) {
    if (openFor < CLOSE_RETRY_SECONDS) return;
    closing = false;
  }
  eng::Button* next = wantsRate ? open->buttonRate.Get() : wantsMoreGames ? open->buttonMoreGames.Get() : nullptr;
  if (next) {
    if (hands.Tap(next)) {
      if (wantsRate) wantsRate = false;
      else wantsMoreGames = false;
      // Leaves half of RETAP_SECONDS before the next press.
      openFor = hands.settings.buttonDelaySeconds - RETAP_SECONDS * 0.5;
    }
    return;
  }
  wantsRate = wantsMoreGames = false;
  const auto* closer = open->GetComponent<Lumo::UI::UtilitCloseWindow>();
  if (hands.Tap(closer ? closer->buttonCloseWindow.Get() : nullptr)) {
    closing = true;
    openFor = 0.0;
  }
}

}  // namespace autoplay
