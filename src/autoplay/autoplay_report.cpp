/*
 * Turns an autoplay run's counters into a single JSON object, storing each field under a
 * snake_case key in the order the lines run.
 */
#include "autoplay/autoplay_report.h"

#include <nlohmann/json.hpp>

namespace autoplay {

std::string AutoplayReport::ToJson() const {
  // ordered_json keeps the documented key order for people reading CI logs.
  nlohmann::ordered_json j;
  j["start_level"] = startLevel;
  j["levels_won"] = levelsWon;
  j["levels_played"] = levelsPlayed;
  j["shots"] = shots;
  j["strikes"] = strikes;
  j["keys"] = keys;
  j["chests"] = chests;
  j["money"] = money;
  j["frames"] = frames;
  j["sim_seconds"] = simSeconds;
  j["direct_presses"] = directPresses;
  j["interstitials"] = interstitials;
  j["rewarded"] = rewarded;
  j["shop_visits"] = shopVisits;
  j["skins_bought"] = skinsBought;
  j["boxes"] = boxes;
  j["skins_offered"] = skinsOffered;
  j["start_money"] = startMoney;
  // Called without an indent, dump puts no line breaks between members, which keeps the report to
  // one line.
  return j.dump();
}

}  // namespace autoplay
