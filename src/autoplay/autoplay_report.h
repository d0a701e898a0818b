#pragma once
// What an autoplay run did, as the one JSON line it prints when it ends.
#include <string>

namespace autoplay {

struct AutoplayReport {
  int levelsWon = 0;
  int levelsPlayed = 0;  // plays that ended: won, or lost and restarted
  int shots = 0;         // balls launched
  int strikes = 0;       // sublevels cleared with their first shot
  int keys = 0;          // keys picked up
  int chests = 0;        // chest screens reached
  int money = 0;         // the wallet's stored balance, else the win rewards collected
  long long frames = 0;
  double simSeconds = 0.0;  // unscaled game time the run covered
  // Buttons pressed by calling their listeners because no touch reached them: each one is a
  // screen the finger cannot play, so a sound run has none.
  int directPresses = 0;
  int interstitials = 0;    // interstitial adverts shown until they could be closed, then closed
  int rewarded = 0;         // rewarded adverts watched to their end
  int startLevel = 0;       // the 0-based level the run started from (the stored progress)

  // {"start_level":..,"levels_won":..,"levels_played":..,"shots":..,"strikes":..,"keys":..,
  //  "chests":..,"money":..,"frames":..,"sim_seconds":..,"direct_presses":..,"interstitials":..,
  //  "rewarded":..} on one line, no trailing newline. Scripts read it: fields are added, never changed.
  std::string ToJson() const;
};

}  // namespace autoplay
