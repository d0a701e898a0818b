#pragma once
// The chest game: closed boxes tapped at random (through the chest camera's view) while attempts
// are left, then, by a random draw, the advert for more attempts, then continue.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class ChestScreenPlayer final : public ScreenPlayer {
 public:
  explicit ChestScreenPlayer(Hands& _hands) : hands(_hands) {}
  void Shown(const Look& _look) override;
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  Hands& hands;
  bool wantsMoreAttempts = false;
  int advertTaps = 0;  // on the more-attempts button of this showing
};

}  // namespace autoplay
