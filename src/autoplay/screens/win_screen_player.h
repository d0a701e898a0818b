#pragma once
// The win screen: by a random draw the reward multiplied for an advert, an offered character skin
// taken for an advert or declined (the second offer of a run the other way from the first, so a
// run sees both), then continue.
#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class WinScreenPlayer final : public ScreenPlayer {
 public:
  explicit WinScreenPlayer(Hands& _hands) : hands(_hands) {}
  void Shown(const Look& _look) override;
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  Hands& hands;
  bool wantsMultiply = false;
  bool wantsSkin = false;
  bool offerSeen = false;
  int offers = 0;             // seen in this run
  bool firstTaken = false;   // the choice on the first of them
  int advertTaps = 0;  // on the current advert button of this showing
};

}  // namespace autoplay
