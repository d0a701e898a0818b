#pragma once
// A full-screen test advert over everything: an interstitial is waited out until it may close, a
// rewarded one watched to its end, then each is closed by its cross a moment later. Counts in the
// report the ones that ran their course.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class AdvertPlayer final : public ScreenPlayer {
 public:
  explicit AdvertPlayer(Hands& _hands) : hands(_hands) {}
  // True while an advert is on screen; notes every one that ends.
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  Hands& hands;
  int lastKind = 0;      // sdk::mediation::AdKind seen at the end of the last frame
  bool lastDone = false;  // it could be closed (interstitial) or was watched to its end (rewarded)
  double doneFor = 0.0;   // real seconds since then
};

}  // namespace autoplay
