#pragma once
// A screen this player does not know: after a look, the button most likely to lead on. The
// watchdog ends the run if it does not.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class UnknownScreenPlayer final : public ScreenPlayer {
 public:
  explicit UnknownScreenPlayer(Hands& _hands) : hands(_hands) {}
  // Any screen: this player comes last.
  bool Plays(const Look&) override { return true; }
  void Play(const Look& _look) override;

 private:
  Hands& hands;
};

}  // namespace autoplay
