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
  int chests = 0;        // chest games in which a box was opened
  int money = 0;         // the wallet's stored balance, else the win rewards collected
  long long frames = 0;
  double simSeconds = 0.0;  // unscaled game time the run covered
  // Buttons pressed by calling their listeners because no touch reached them: each one is a
  // screen the finger cannot play, so a sound run has none.
  int directPresses = 0;
  int interstitials = 0;    // interstitial adverts shown until they could be closed, then closed
  int rewarded = 0;         // rewarded adverts watched to their end
  int startLevel = 0;       // the 0-based level the run started from (the stored progress)
  int shopVisits = 0;       // times the shop was opened and left again
  int skinsBought = 0;      // random purchases in the shop that opened a skin
  int boxes = 0;            // chest boxes opened
  int skinsOffered = 0;     // character skins the win screen offered
  int startMoney = 0;       // the stored balance when the run started (0 when none was stored)

  // {"start_level":..,"levels_won":..,"levels_played":..,"shots":..,"strikes":..,"keys":..,
  //  "chests":..,"money":..,"frames":..,"sim_seconds":..,"direct_presses":..,"interstitials":..,
  //  "rewarded":..,"shop_visits":..,"skins_bought":..,"boxes":..,"skins_offered":..,"start_money":..} on one line,
  //  no trailing newline. Scripts read it: fields are added, never changed.
  std::string ToJson() const;
};

}  // namespace autoplay
