/*
 * Leaves a screen by tapping the button LeaveButton picks, after UNKNOWN_SCREEN_SECONDS on it.
 */
#include "autoplay/screens/unknown_screen_player.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace autoplay {

void UnknownScreenPlayer::Play(const Look& _look) {
  if (!_look.screen || hands.sinceScreen < UNKNOWN_SCREEN_SECONDS) return;
  if (eng::Button* b = LeaveButton(_look.screen)) {
    eng::Log::Info("AUTOPLAY", "unknown screen '{}': tapping '{}'", _look.screen->name, b->gameObject->name);
    // Leaves two RETAP_SECONDS before another try; a failed tap keeps the clock and retries on the
    // next call.
    if (hands.Tap(b)) hands.sinceScreen = UNKNOWN_SCREEN_SECONDS - RETAP_SECONDS * 2;
  }
}

}  // namespace autoplay
