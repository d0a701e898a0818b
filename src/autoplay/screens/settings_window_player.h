#pragma once
// The settings window over the main screen: the rate button and the more-games button on the
// first opening, later one of them or both by a random draw (their links go nowhere: the autoplayer
// keeps links from launching), then its cross.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace platform {
class SettingsWindow;
}  // namespace platform

namespace autoplay {

class SettingsWindowPlayer final : public ScreenPlayer {
 public:
  explicit SettingsWindowPlayer(Hands& _hands) : hands(_hands) {}
  // True while the main screen's settings window is open.
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  Hands& hands;
  platform::SettingsWindow* open = nullptr;  // this frame's
  bool seen = false;               // this opening's choices are drawn
  bool firstOpening = true;
  bool wantsRate = false;
  bool wantsMoreGames = false;
  bool closing = false;
  double openFor = 0.0;
};

}  // namespace autoplay
