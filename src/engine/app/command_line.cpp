// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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
  // "-0" reads as 0, but a sign on a count that cannot be negative is a mistake, as for --seed.
  const bool signedZero = _min >= 0 && !_text.empty() && _text[0] == '-';
  if (_text.empty() || ec != std::errc() || ptr != end || value < _min || value > _max || signedZero)
    throw BadValue{fmt::format("{}: expected a whole number from {} to {}, got '{}'", _option, _min, _max, _text)};
  return value;
}

double Finite(const std::string& _option, const std::string& _text, double _min, double _max) {
  // strtod reports failure through `end`: for "abc" it stays at the start, for "1.5s" it stops at
  // the 's', and both differ from the end of the text. It also reads "nan" and "inf"; NaN compares
  // false with both bounds, so only isfinite keeps it out. The empty check comes first in the
  // condition because `end` is still null then.
  char* end = nullptr;
  double value = _text.empty() ? 0.0 : std::strtod(_text.c_str(), &end);
  if (_text.empty() || end != _text.c_str() + _text.size() || !std::isfinite(value) || value < _min || value > _max)
    throw BadValue{fmt::format("{}: expected a number from {} to {}, got '{}'", _option, _min, _max, _text)};
  return value;
}

// A file the game will write at its end: checked now, so a run is not played for nothing. The
// folder must be there already: a mistyped path must not leave new folders behind.
void CheckScreenshotPath(const std::string& _path) {
  namespace fs = std::filesystem;
  if (_path.empty()) throw BadValue{"--screenshot: expected a file name ending in .png, got ''"};
  const fs::path file(_path);
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char _c) { return std::tolower(_c); });
  if (extension != ".png" || file.stem().empty())
    throw BadValue{fmt::format("--screenshot: expected a file name ending in .png, got '{}'", _path)};
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw BadValue{fmt::format("--screenshot: the folder {} does not exist", folder.string())};
  if (fs::is_directory(file, ec)) throw BadValue{fmt::format("--screenshot: {} is a folder", _path)};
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
  auto* adsOption = cli.add_option("--ads", _out.ads,
                 "Test advert network: 'off' (no advert SDK), or comma-separated key=value pairs: "
                 "fill=0..1 (share of loads that succeed, default 1), load=SECONDS (0..600, default 0.5), "
                 "fail-display=0..1 (share of shows that fail, default 0), "
                 "reward=end|after-hidden|never (when a watched rewarded advert pays, default end), "
                 "banner=on|off|fail (default on), seed=N (default: --seed)")
      ->type_name("SETTINGS");
  cli.add_option("--bench", _out.bench, "Run a built-in benchmark and print its JSON line (render: at --window)")
      ->check(CLI::IsMember({"arena", "render"}));
  auto* skittlesOption = cli.add_option("--skittles", _out.benchSkittles, "--bench arena: peer-style or the game's own skittles")
      ->check(CLI::IsMember({"peer", "game"}));
  auto* pushOption = cli.add_option("--push", _out.benchPush,
                 "--bench arena: a knocked skittle's push, the game's own or the scenario's (with --skittles game)")
      ->check(CLI::IsMember({"game", "scenario"}));
  auto* screenshotOption =
      cli.add_option("--screenshot", _out.screenshot, "Save the last frame as PNG (FILE.png, in a folder that exists)")
          ->type_name("FILE");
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
    // Without its Resources folder the game would play empty arenas and report success.
    if (std::error_code ec; assetsOption->count() && !std::filesystem::is_directory(
                                                         std::filesystem::path(_out.assetsDir) / "Resources", ec))
      throw BadValue{fmt::format("--assets: {} is not an assets folder (it has no Resources folder)", _out.assetsDir)};
    // An empty value would silently mean the default network, not what was asked for.
    if (adsOption->count() && _out.ads.empty()) throw BadValue{"--ads: expected off or key=value pairs, got ''"};
    if (skittlesOption->count() && _out.bench != "arena") throw BadValue{"--skittles: only with --bench arena"};
    if (pushOption->count() && _out.bench != "arena") throw BadValue{"--push: only with --bench arena"};
    if (screenshotOption->count()) CheckScreenshotPath(_out.screenshot);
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
