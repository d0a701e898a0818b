// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

#include "engine/app/app_options.h"

namespace eng {

int ParseCommandLine(int _argc, char** _argv, AppOptions& _out) {
  CLI::App cli{"Ricochet: aim, bounce, knock the skittles down."};
  cli.set_version_flag("--version", std::string("ricochet ") + RICOCHET_VERSION);
  std::string window;
  cli.add_flag("--headless", _out.headless, "No window, no GL, no sound device");
  cli.add_option("--frames", _out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", _out.dt, "Seconds per frame when headless")->check(CLI::Range(0.0001f, 1.0f));
  cli.add_option("--data-dir", _out.dataDir, "Where progress, logs and analytics are kept");
  cli.add_option("--assets", _out.assetsDir, "The assets folder");
  auto* seed = cli.add_option("--seed", _out.seed, "Seed of every random draw");
  cli.add_option("--language", _out.language, "Language of the texts")
      ->check(CLI::IsMember({"auto", "ru", "en"}));
  cli.add_option("--window", window, "Window size WxH (default 540x960)");
  cli.add_flag("--fullscreen", _out.fullscreen, "Start fullscreen");
  cli.add_option("--ads", _out.ads, "Test advert network settings");
  cli.add_flag("--bench", _out.bench, "Run the built-in benchmark");
  cli.add_option("--screenshot", _out.screenshot, "Save the last frame as PNG");
  cli.add_option("--autoplay", _out.autoplay, "Let the built-in player play N levels")->check(CLI::NonNegativeNumber);
  cli.add_option("--demo", _out.demo, "Show a demo scene")->check(CLI::IsMember({"arena", "ui"}));
  cli.add_flag("--sound-check", _out.soundCheck, "Play every sound once and exit");
  cli.add_flag("--dev", _out.dev, "Development flavour: frame-time overlay, space saves a screenshot");
  try {
    cli.parse(_argc, _argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  _out.seedGiven = seed->count() > 0;
  if (!window.empty()) {
    std::smatch m;
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::cerr << "--window: expected WxH, for example 540x960\n";
      return 2;
    }
    _out.windowWidth = std::stoi(m[1]);
    _out.windowHeight = std::stoi(m[2]);
  }
  if (_out.headless && !_out.screenshot.empty()) {
    std::cerr << "--screenshot needs rendering; drop --headless (without a display the offscreen driver is used)\n";
    return 2;
  }
  return -1;
}

}  // namespace eng
