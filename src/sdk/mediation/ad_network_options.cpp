/*
 * Turns command-line options into network settings and configures the network only after they have
 * parsed, so a malformed string changes nothing.
 */
#include "sdk/mediation/ad_network_options.h"

#include <cstdio>

#include "engine/app/app_options.h"
#include "sdk/mediation/mediation_sdk.h"

namespace sdk::mediation {

int ApplyCommandLine(const eng::AppOptions& _options) {
  NetworkSettings settings;
  if (!_options.ads.empty()) {
    ParsedSettings parsed = ParseNetworkSettings(_options.ads);
    if (!parsed.settings) {
      std::fprintf(stderr, "--ads: %s\n", parsed.error.c_str());
      return 2;
    }
    settings = *parsed.settings;
  }
  // A seed inside --ads wins over --seed.
  if (!settings.seedGiven && _options.seedGiven) settings.seed = _options.seed;
  Configure(settings);
  return -1;
}

}  // namespace sdk::mediation
