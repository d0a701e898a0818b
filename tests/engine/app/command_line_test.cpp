// Option values from the command line: what is accepted, and one line with exit code 2 for the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app_options.h"

namespace {

struct Parsed {
  // -1 means the options were accepted and the program should go on; other values are exit codes,
  // 0 for help and version and EXIT_USAGE for a refusal.
  int code;
  std::string err;
  eng::AppOptions options;
};

// Runs the real parser on a made-up argv and captures what it writes to stderr. The program name
// goes in as the first argument before any pointer is taken, because argv points into these
// strings and the insertion may move them.
Parsed Parse(std::vector<std::string> _args) {
  _args.insert(_args.begin(), "ricochet");
  std::vector<char*> argv;
  for (auto& a : _args) argv.push_back(a.data());
  Parsed p;
  testing::internal::CaptureStderr();
  p.code = eng::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

TEST(CommandLine, RefusesBadValuesWithOneLineAndExitCode2) {
  const std::vector<std::vector<std::string>> bad = {
      {"--dt", "nan"},      {"--dt", "-nan"},   {"--dt", "inf"},      {"--dt", "0"},
      {"--dt", "2"},        {"--dt", "0.1s"},   {"--dt", ""},         {"--frames", "-5"},
      {"--frames", "nan"},  {"--frames", "1e3"}, {"--autoplay", "-1"}, {"--autoplay", "inf"},
      {"--autoplay", "99999999999"}, {"--seed", "-1"}, {"--seed", "99999999999999999999999"},
      {"--seed", "12abc"},  {"--seed", ""},     {"--window", "00x00"}, {"--window", "99999x99999"},
      {"--window", "540"},  {"--window", "x960"}, {"--window", "540x-960"}, {"--window", "10x960"},
      {"--data-dir", ""},   {"--assets", ""},   {"--language", "fr"}, {"--no-such-option"},
      {"--frames"},         {"--frames", "-0"}, {"--autoplay", "-0"}, {"--ads", ""},
      {"--assets", "/nonexistent"}, {"--skittles", "game"}, {"--push", "scenario"},
      {"--screenshot", ""}, {"--screenshot", "abc"}, {"--screenshot", ".png"}, {"--screenshot", "/tmp"},
      {"--screenshot", "/nonexistent/x.png"}, {"--bench", "bowling"}, {"--bench", "render", "--skittles", "game"},
  };
  // Some rows fail only as a combination: the render bench and the skittles value are each
  // accepted elsewhere, but not together.
  for (const auto& args : bad) {
    Parsed p = Parse(args);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent")) << "a refused screenshot path left a folder behind";
    std::string shown = args[0] + (args.size() > 1 ? " '" + args[1] + "'" : "");
    EXPECT_EQ(p.code, eng::EXIT_USAGE) << shown;
    // Must stop here on empty output: find would return npos and size() - 1 would wrap to the same
    // value, so the one-line check below would pass.
    ASSERT_FALSE(p.err.empty()) << shown;
    // The first newline being the last character means exactly one line.
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << shown << ": not one line: " << p.err;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(p.err.rfind("ricochet: ", 0), 0u) << shown << ": " << p.err;
  }
}

TEST(CommandLine, ReadsGoodValues) {
  Parsed p = Parse({"--headless", "--dt", "0.02", "--frames", "30", "--seed", "18446744073709551615", "--window",
                    "720x1280", "--autoplay", "5", "--data-dir", "/tmp/x"});
  ASSERT_EQ(p.code, -1) << p.err;
  EXPECT_TRUE(p.err.empty());
  EXPECT_FLOAT_EQ(p.options.dt, 0.02f);
  EXPECT_EQ(p.options.frames, 30);
  // The largest 64-bit unsigned value, so the seed must not pass through a signed or floating
  // type.
  EXPECT_EQ(p.options.seed, 18446744073709551615ull);
  EXPECT_TRUE(p.options.seedGiven);
  EXPECT_EQ(p.options.windowWidth, 720);
  EXPECT_EQ(p.options.windowHeight, 1280);
  EXPECT_EQ(p.options.autoplay, 5);
  EXPECT_EQ(p.options.dataDir, "/tmp/x");

  // The extension is accepted in upper case, and zero frames is valid although -0 is refused.
  Parsed shot = Parse({"--screenshot", "/tmp/shot.PNG", "--assets", RICOCHET_SOURCE_ASSETS, "--frames", "0"});
  ASSERT_EQ(shot.code, -1) << shot.err;
  EXPECT_EQ(shot.options.screenshot, "/tmp/shot.PNG");
  EXPECT_EQ(shot.options.frames, 0);
  Parsed bench = Parse({"--bench", "arena", "--skittles", "game"});
  ASSERT_EQ(bench.code, -1) << bench.err;
  EXPECT_EQ(bench.options.benchSkittles, "game");
  Parsed render = Parse({"--bench", "render", "--window", "720x1280"});
  ASSERT_EQ(render.code, -1) << render.err;
  EXPECT_EQ(render.options.bench, "render");
  EXPECT_EQ(render.options.windowWidth, 720);

  Parsed none = Parse({});
  ASSERT_EQ(none.code, -1);
  // Lets a caller tell a seed that was passed from the default.
  EXPECT_FALSE(none.options.seedGiven);
  EXPECT_EQ(none.options.windowWidth, 540);
}

TEST(CommandLine, HelpAndVersionExitZero) {
  // Keeps the help and version text out of the test output; Parse itself captures only stderr.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}).code, 0);
  EXPECT_EQ(Parse({"--version"}).code, 0);
  testing::internal::GetCapturedStdout();
}

}  // namespace
