#pragma once
// The rating window over whatever screen opened it: a star count drawn once per opening, the
// stars tapped, then the rating confirmed. The first window of a run, and some after the second (a random
// draw), are closed by their cross instead, unrated, so the prompt comes back at a later level.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"
#include "engine/core/object.h"

namespace platform {
class AndroidRateWindow;
}  // namespace platform
namespace platform {
class RateManager;
}  // namespace platform

namespace autoplay {

class RatingWindowPlayer final : public ScreenPlayer {
 public:
  explicit RatingWindowPlayer(Hands& _hands) : hands(_hands) {}
  // True while the rating window is open.
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  platform::AndroidRateWindow* OpenWindow();

  Hands& hands;
  // Found once through the rating manager: a search of every component each frame costs more
  // than the rest of the player.
  eng::Ref<platform::RateManager> ratingRef;
  double sinceSearch = 1.0;
  platform::AndroidRateWindow* open = nullptr;  // this frame's
  int stars = 0;  // chosen for the window open now; 0: none open
  bool confirmed = false;  // or closed: nothing more to press
  bool closes = false;     // this opening is closed unrated
  int openings = 0;        // of the window in this run
  double openFor = 0.0;
};

}  // namespace autoplay
