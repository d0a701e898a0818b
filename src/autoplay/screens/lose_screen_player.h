#pragma once
// The lose screen: the second chance while it is offered (a rewarded advert; a few taps when
// none comes), else the restart, which ends this play of the level. Some showings, by a random draw,
// are watched until the countdown withdraws the second chance.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class LoseScreenPlayer final : public ScreenPlayer {
 public:
  explicit LoseScreenPlayer(Hands& _hands) : hands(_hands) {}
  void Shown(const Look& _look) override;
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  Hands& hands;
  int secondChanceTaps = 0;  // on this showing
  bool letChanceExpire = false;
};

}  // namespace autoplay
