#pragma once
// What the command line (or a test) asks the app to do.
#include <cstdint>
#include <string>

namespace eng {

// Limits of the command line's values (pixels; levels).
inline constexpr int MIN_WINDOW_SIDE = 64;
inline constexpr int MAX_WINDOW_SIDE = 8192;
inline constexpr int MAX_AUTOPLAY_LEVELS = 1000000;

struct AppOptions {
  bool headless = false;       // no window, GL or sound device
  long long frames = -1;       // stop after this many frames (-1: run until quit)
  float dt = 1.0f / 60.0f;     // seconds per frame when headless
  std::string dataDir;         // empty: SDL's pref path
  std::string assetsDir;       // empty: installed assets, else the source tree's
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string language = "auto";  // auto, ru or en
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string ads;             // test advert network settings
  std::string bench;           // a built-in benchmark to run instead of the game ("arena", "render")
  std::string benchSkittles = "peer";  // --bench arena: "peer" or "game" skittles
  std::string benchPush;       // --bench arena: "game" or "scenario" knock-down (empty: the skittles' own)
  std::string screenshot;      // save the last frame here (needs rendering)
  int autoplay = 0;            // levels for the built-in player to play
  std::string demo;            // "arena", "ui"
  bool soundCheck = false;
  bool gles = false;           // an OpenGL ES 3.0 context, as a phone gives
  bool dev = false;            // development flavour: frame-time overlay, screenshot key
  std::string bootNextScene;   // the scene the loading screen loads (empty: the game scene; tests)
};

// Exit codes: 2 for a bad option value or a data directory another game holds, 1 when the app
// cannot start (no window could be made).
inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_STARTUP_FAILED = 1;

// Parses argv. Returns -1 to go on, or the exit code (after --help, --version or an error: one
// line on stderr and EXIT_USAGE).
int ParseCommandLine(int _argc, char** _argv, AppOptions& _out);

}  // namespace eng
