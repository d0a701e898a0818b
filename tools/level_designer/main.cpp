// The level designer: authors arenas from seeds and checks arena files.
//   level_designer generate SEED DIFFICULTY FILE   one arena
//   level_designer author DIR [COUNT] [SEED]        LevelData0..COUNT-1 with rising difficulty
//   level_designer check DIR                        every arena file in DIR; exit 1 on a problem
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "arena_generator.h"
#include "level/arena_check.h"
#include "level/arena_metrics.h"

namespace fs = std::filesystem;

namespace {
int Usage() {
  std::cerr << "usage: level_designer generate SEED DIFFICULTY FILE | author DIR [COUNT] [SEED] | check DIR\n";
  return 2;
}

// The folder must already exist, as ofstream creates none; a failed open leaves the stream failed,
// so this returns false.
bool Write(const level::LevelData& _d, const fs::path& _file) {
  std::ofstream out(_file);
  out << _d.ToJson().dump(2) << "\n";
  return static_cast<bool>(out);
}

// Counts problems rather than files and carries on after a bad file, so one run reports them all.
int Check(const fs::path& _dir) {
  std::set<int> indices;
  // Leading zeros are refused, so each index stands for exactly one file name and LevelData07.json
  // is ignored.
  std::regex name(R"(LevelData(0|[1-9][0-9]*)\.json)");
  std::error_code ec;
  for (auto& e : fs::directory_iterator(_dir, ec)) {
    std::smatch m;
    std::string f = e.path().filename().string();
    if (std::regex_match(f, m, name)) indices.insert(std::stoi(m[1]));
  }
  if (ec || indices.empty()) {
    std::cerr << fmt::format("check: no arena files in {}\n", _dir.string());
    return 1;
  }
  int bad = 0;
  int expected = 0;
  // The set yields indices in numeric order whatever order the folder lists them, which the gap
  // test needs. A gap counts once however wide: 0, 1, 4 reports only 2.
  for (int i : indices) {
    if (i != expected) {
      std::cerr << fmt::format("LevelData{}.json is missing: arenas must be numbered from 0 without gaps\n", expected);
      ++bad;
    }
    expected = i + 1;
    fs::path file = _dir / fmt::format("LevelData{}.json", i);
    std::ifstream in(file);
    // With exceptions off, bad JSON comes back as a discarded value, so the loop can go on to the
    // next file.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
      std::cerr << fmt::format("{}: not JSON\n", file.string());
      ++bad;
      continue;
    }
    std::string error;
    auto d = level::LevelData::FromJson(j, content::BLOCK_KIND_COUNT, error);
    if (!d) {
      std::cerr << fmt::format("{}: {}\n", file.string(), error);
      ++bad;
      continue;
    }
    for (auto& p : level::arena_check::Check(*d)) {
      std::cerr << fmt::format("{}: {}\n", file.string(), p);
      ++bad;
    }
  }
  std::cout << fmt::format("checked {} arena files: {} problems\n", indices.size(), bad);
  return bad == 0 ? 0 : 1;
}
}  // namespace

// Exit code 1 means a failed check, generation or write; 2 means bad usage or an exception, such
// as std::stoull given text that is no number. A known command with the wrong argument count falls
// through to Usage.
int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string cmd = argv[1];
  try {
    if (cmd == "check") return Check(argv[2]);
    if (cmd == "generate" && argc == 5) {
      auto d = designer::GenerateArena(std::stoull(argv[2]), std::stof(argv[3]));
      if (!d) {
        std::cerr << "generate: no sound layout found for that seed\n";
        return 1;
      }
      return Write(*d, argv[4]) ? 0 : 1;
    }
    if (cmd == "author") {
      fs::path dir = argv[2];
      int count = argc > 3 ? std::stoi(argv[3]) : 45;
      uint64_t seed = argc > 4 ? std::stoull(argv[4]) : 1;
      // Existing files are not cleared, so a smaller COUNT than last time leaves the
      // higher-numbered arenas in place.
      fs::create_directories(dir);
      for (int i = 0; i < count; ++i) {
        float difficulty = designer::DifficultyForIndex(i, count);
        std::optional<level::LevelData> d;
        // Each index has its own run of seeds: with seed 1, index 7 tries 1007, then 101007, and
        // so on up to 50 times. Indices of 1000 or more would reach into the next seed's range.
        for (uint64_t s = seed * 1000 + static_cast<uint64_t>(i), tries = 0; !d && tries < 50; s += 100000, ++tries)
          d = designer::GenerateArena(s, difficulty);
        if (!d) {
          std::cerr << fmt::format("author: no sound layout for LevelData{}\n", i);
          // Stops at the first failure; arenas already written stay in the folder.
          return 1;
        }
        if (!Write(*d, dir / fmt::format("LevelData{}.json", i))) return 1;
        std::cout << fmt::format("LevelData{}.json difficulty {:.2f}: {} skittles, {} blocks\n", i, difficulty,
                                 d->skittles.size(), d->blocks.size());
      }
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "level_designer: " << e.what() << "\n";
    return 2;
  }
  return Usage();
}
