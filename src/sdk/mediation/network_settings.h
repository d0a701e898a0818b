#pragma once
// How the desktop test-advert network behaves: how many loads fill, how long they take, how many
// shows fail, when a rewarded advert pays, what the banner does. The command line's `--ads` gives
// them as `off` or comma-separated key=value pairs:
//   fill=0..1           share of loads that succeed (interstitial, rewarded, banner)
//   load=0..600         seconds of real time a load takes
//   fail-display=0..1   share of shows that fail to display
//   reward=end|after-hidden|never   when a rewarded advert watched to its end pays
//   banner=on|off|fail  banner loads follow `fill`, never happen, or always fail
//   seed=N              the network's own random draws (default: the game's --seed, else 1)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::mediation {

enum class RewardTiming { END, AFTER_HIDDEN, NEVER };
enum class BannerMode { ON, OFF, FAIL };

struct NetworkSettings {
  // False: a device without the SDK; it never reports initialised and nothing ever shows.
  bool enabled = true;
  double fill = 1.0;
  double loadSeconds = 0.5;
  double failDisplay = 0.0;
  RewardTiming reward = RewardTiming::END;
  BannerMode banner = BannerMode::ON;
  uint64_t seed = 1;
  bool seedGiven = false;

  // Not on the command line: the advert's own timings, in seconds of real time.
  double interstitialCloseAfter = 2.0;  // the close button wakes up
  double rewardedLength = 5.0;          // watched this long, a rewarded advert has been seen to its end
  double bannerRefresh = 30.0;          // a shown banner loads its next advert
  // Events raised from inside the call that caused them (some engine plug-ins do), instead of on
  // a later frame; tests use it to check that callers survive that.
  bool deliverAtOnce = false;
};

// The longest load `load=` accepts, seconds.
inline constexpr double MAX_LOAD_SECONDS = 600.0;

struct ParsedSettings {
  std::optional<NetworkSettings> settings;
  std::string error;  // one line, set when settings is empty
};

// Parses `--ads` text strictly: unknown or repeated keys, values out of range, NaN and infinities
// are errors naming the offending pair.
ParsedSettings ParseNetworkSettings(std::string_view _text);

}  // namespace sdk::mediation
