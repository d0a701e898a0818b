#pragma once
// The command line's `--ads SETTINGS` applied to the desktop test-advert network.
namespace eng {
struct AppOptions;
}

namespace sdk::mediation {

// Configures the network from `_options.ads` (empty: the defaults; no `seed=`: the game's
// --seed). Returns -1 to go on, or 2 after one line on stderr when the settings are malformed.
int ApplyCommandLine(const eng::AppOptions& _options);

}  // namespace sdk::mediation
