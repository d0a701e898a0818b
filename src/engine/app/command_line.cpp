// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/app/app_options.h"

namespace eng {
namespace {

// Numbers are taken as text and read here rather than by CLI11: its conversions let "nan" through
// every range check and wrap "-1" into a huge unsigned seed.
struct BadValue {
  std::string message;
};

template <typename T>
T Whole(const std::string& _option, const std::string& _text, T _min, T _max) {
  T value{};
  const char* end = _text.data() + _text.size();
  auto [ptr, ec] = std::from_chars(_text.data(), end, value);
  if (_text.empty() || ec != std::errc() || ptr != end || value < _min || value > _max)
    throw BadValue{fmt::format("{}: expected a whole number from {} to {}, got '{}'", _option, _min, _max, _text)};
  return value;
}

double Finite(const std::string& _option, const std::string& _text, double _min, double _max) {
  char* end = nullptr;
  double value = _text.empty() ? 0.0 : std::strtod(_text.c_str(), &end);
  if (_text.empty() || end != _text.c_str() + _text.size() || !std::isfinite(value) || value < _min || value > _max)
    throw BadValue{fmt::format("{}: expected a number from {} to {}, got '{}'", _option, _min, _max, _text)};
  return value;
}

}  // namespace

int ParseCommandLine(int _argc, char** _argv, AppOptions& _out) {
  // Named, not argv[0]: "Usage: ricochet [OPTIONS]" wherever the binary was started from.
  CLI::App cli{"Ricochet: aim, bounce, knock the skittles down.", "ricochet"};
  cli.footer("Without options the game opens its window. Progress is kept in the data directory.");
  cli.set_version_flag("--version", std::string("ricochet ") + RICOCHET_VERSION);
  std::string frames, dt, seed, window, autoplay;
  cli.add_flag("--headless", _out.headless, "No window, no GL, no sound device");
  auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->type_name("N");
  auto* dtOption = cli.add_option("--dt", dt, "Seconds per frame when headless (0.0001 to 1)")->type_name("SECONDS");
  auto* dataDirOption = cli.add_option("--data-dir", _out.dataDir, "Where progress, logs and analytics are kept")->type_name("DIR");
  auto* assetsOption = cli.add_option("--assets", _out.assetsDir, "The assets folder")->type_name("DIR");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of every random draw (0 to 2^64-1)")->type_name("N");
  cli.add_option("--language", _out.language, "Language of the texts")
      ->check(CLI::IsMember({"auto", "ru", "en"}));
  auto* windowOption = cli.add_option("--window", window, "Window size WxH (default 540x960)")->type_name("WxH");
  cli.add_flag("--fullscreen", _out.fullscreen, "Start fullscreen");
  cli.add_option("--ads", _out.ads,
                 "Test advert network: 'off' (no advert SDK), or comma-separated key=value pairs: "
                 "fill=0..1 (share of loads that succeed, default 1), load=SECONDS (0..600, default 0.5), "
                 "fail-display=0..1 (share of shows that fail, default 0), "
                 "reward=end|after-hidden|never (when a watched rewarded advert pays, default end), "
                 "banner=on|off|fail (default on), seed=N (default: --seed)")
      ->type_name("SETTINGS");
  cli.add_option("--bench", _out.bench, "Run a built-in benchmark and print its JSON line")
      ->check(CLI::IsMember({"arena"}));
  cli.add_option("--skittles", _out.benchSkittles, "--bench arena: peer-style or the game's own skittles")
      ->check(CLI::IsMember({"peer", "game"}));
  cli.add_option("--push", _out.benchPush,
                 "--bench arena: a knocked skittle's push, the game's own or the scenario's (with --skittles game)")
      ->check(CLI::IsMember({"game", "scenario"}));
  cli.add_option("--screenshot", _out.screenshot, "Save the last frame as PNG")->type_name("FILE");
  auto* autoplayOption = cli.add_option("--autoplay", autoplay, "Let the built-in player play N levels")->type_name("N");
  cli.add_option("--demo", _out.demo, "Show a demo scene")->check(CLI::IsMember({"arena", "ui"}));
  cli.add_flag("--sound-check", _out.soundCheck, "Play every sound once and exit");
  cli.add_flag("--gles", _out.gles, "Render through OpenGL ES 3.0, as on a phone");
  cli.add_flag("--dev", _out.dev, "Development flavour: frame-time overlay, space saves a screenshot");
  try {
    cli.parse(_argc, _argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line and the usual code for a usage error, whatever CLI11's own code for the kind.
    std::cerr << "ricochet: " << e.what() << " (see --help)\n";
    return EXIT_USAGE;
  }
  try {
    if (framesOption->count())
      _out.frames = Whole<long long>("--frames", frames, 0, std::numeric_limits<long long>::max());
    if (dtOption->count()) _out.dt = static_cast<float>(Finite("--dt", dt, 0.0001, 1.0));
    if (seedOption->count()) _out.seed = Whole<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max());
    _out.seedGiven = seedOption->count() > 0;
    if (autoplayOption->count()) _out.autoplay = Whole<int>("--autoplay", autoplay, 0, MAX_AUTOPLAY_LEVELS);
    // An empty directory would silently fall back to the default one: the player's own progress.
    if (dataDirOption->count() && _out.dataDir.empty()) throw BadValue{"--data-dir: expected a directory, got ''"};
    if (assetsOption->count() && _out.assetsDir.empty()) throw BadValue{"--assets: expected a directory, got ''"};
    if (windowOption->count()) {
      const auto x = window.find('x');
      if (x == std::string::npos) throw BadValue{fmt::format("--window: expected WxH, for example 540x960, got '{}'", window)};
      _out.windowWidth = Whole<int>("--window width", window.substr(0, x), MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
      _out.windowHeight = Whole<int>("--window height", window.substr(x + 1), MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
    }
    if (_out.headless && !_out.screenshot.empty())
      throw BadValue{"--screenshot needs rendering; drop --headless (without a display the offscreen driver is used)"};
  } catch (const BadValue& e) {
    std::cerr << "ricochet: " << e.message << "\n";
    return EXIT_USAGE;
  }
  return -1;
}

}  // namespace eng
