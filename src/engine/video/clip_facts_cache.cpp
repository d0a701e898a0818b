#include "engine/video/clip_facts_cache.h"


extern "C" {
#include <libavformat/version.h>
}

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/decimal.h"
#include "engine/core/log.h"
#include "engine/core/readable_file.h"
#include "engine/core/temporary_files.h"

namespace eng::ClipFacts {
namespace {
namespace fs = std::filesystem;

// Another reader version may count a file's pictures differently: its facts are not ours.
const std::string HEADER = "ricochet-clip-facts 1 " + std::to_string(LIBAVFORMAT_VERSION_INT);
constexpr const char* FILE_NAME = "clip-facts.txt";
// A line is under a hundred bytes and the game has a handful of clips; more is not our file.
constexpr uint64_t MAX_FILE_BYTES = 1u << 20;

// The file as it is on disk when its facts are kept.
struct Stamp {
  unsigned long long size = 0;
  long long modified = 0;
  bool operator==(const Stamp&) const = default;
};
struct Entry {
  Stamp stamp;
  Facts facts;
};

// Shipped facts: by file name, the size and a hash of the bytes in place of the time.
const std::string SHIPPED_HEADER = "ricochet-shipped-clip-facts 1 " + std::to_string(LIBAVFORMAT_VERSION_INT);

struct State {
  std::mutex mutex;
  std::string dir;
  bool loaded = false;
  bool warned = false;
  bool saveFailing = false;
  std::map<std::string, Entry> entries;
  std::map<std::string, Entry> shipped;  // stamp.modified holds the bytes' hash
};
State& S() {
  static State s;
  return s;
}

std::optional<Stamp> StampOf(const std::string& _path) {
  std::error_code ec;
  Stamp s;
  s.size = fs::file_size(_path, ec);
  if (ec) return std::nullopt;
  const auto t = fs::last_write_time(_path, ec);
  if (ec) return std::nullopt;
  s.modified = static_cast<long long>(t.time_since_epoch().count());
  return s;
}

// FNV-1a over the file's bytes; nullopt when it cannot be read.
std::optional<long long> HashOf(const std::string& _path) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t h = 14695981039346656037ull;
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) h = (h ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    if (!in) break;
  }
  return static_cast<long long>(h);
}

template <typename T>
bool Parse(const std::string& _s, T& _out) {
  const char* end = _s.data() + _s.size();
  auto [p, ec] = std::from_chars(_s.data(), end, _out);
  return ec == std::errc() && p == end;
}

bool Parse(const std::string& _s, double& _out) {
  const auto v = ParseDecimal(_s);
  if (v) _out = *v;
  return v.has_value();
}

// One line: path, size, modified, width, height, rate, length, pictures, tab-separated.
bool ParseLine(const std::string& _line, std::string& _path, Entry& _e) {
  std::vector<std::string> f;
  std::stringstream in(_line);
  for (std::string part; std::getline(in, part, '\t');) f.push_back(part);
  if (f.size() != 8 || f[0].empty()) return false;
  _path = f[0];
  Facts& x = _e.facts;
  return Parse(f[1], _e.stamp.size) && Parse(f[2], _e.stamp.modified) && Parse(f[3], x.width) &&
         Parse(f[4], x.height) && Parse(f[5], x.frameRate) && Parse(f[6], x.length) && Parse(f[7], x.frameCount) &&
         x.width > 0 && x.height > 0 && x.frameRate > 0.0 && x.length > 0.0 && x.frameCount > 0;
}

// One line per run for a bad file: Keep reads it again for every clip it learns.
void WarnLocked(State& _s, const std::string& _what) {
  if (_s.warned) return;
  _s.warned = true;
  Log::Warning("VIDEO", "{}; clips are opened again", _what);
}

void LoadLocked(State& _s) {
  if (_s.loaded) return;
  _s.loaded = true;
  const fs::path file = fs::path(_s.dir) / FILE_NAME;
  ReadableFile::Problem problem;
  std::string why;
  auto text = ReadableFile::ReadAll(file.string(), MAX_FILE_BYTES, problem, why);
  if (!text) {
    if (problem != ReadableFile::Problem::MISSING) WarnLocked(_s, fmt::format("clip facts cache {}: {}", file.string(), why));
    return;
  }
  std::istringstream in(*text);
  std::string line;
  if (!std::getline(in, line) || line != HEADER) return;  // none yet, or another version's
  while (std::getline(in, line)) {
    std::string path;
    Entry e;
    if (!ParseLine(line, path, e)) {
      WarnLocked(_s, fmt::format("damaged clip facts cache in {}", _s.dir));
      _s.entries.clear();
      return;
    }
    _s.entries[path] = e;
  }
}

// Written aside, then renamed over the old file: a reader never sees half of it.
bool SaveLocked(const State& _s, std::string& _why) {
  std::error_code ec;
  fs::create_directories(_s.dir, ec);
  const fs::path file = fs::path(_s.dir) / FILE_NAME;
  const fs::path temp = TemporaryFiles::NameFor(file.string());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << HEADER << '\n';
    for (const auto& [path, e] : _s.entries)
      out << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", path, e.stamp.size, e.stamp.modified, e.facts.width,
                         e.facts.height, e.facts.frameRate, e.facts.length, e.facts.frameCount);
    if (!out.flush()) {
      _why = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    _why = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
}  // namespace

void UseCacheDir(const std::string& _dir) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.dir = _dir;
  TemporaryFiles::RemoveStale(_dir);  // left by a game killed while writing
  s.loaded = false;
  s.warned = false;
  s.saveFailing = false;
  s.entries.clear();
}

std::optional<Facts> Find(const std::string& _path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.dir.empty()) return std::nullopt;
  LoadLocked(s);
  auto it = s.entries.find(_path);
  if (it != s.entries.end()) {
    const auto stamp = StampOf(_path);
    if (stamp && *stamp == it->second.stamp) return it->second.facts;
  }
  auto shipped = s.shipped.find(fs::path(_path).filename().string());
  if (shipped == s.shipped.end()) return std::nullopt;
  const auto stamp = StampOf(_path);
  if (!stamp || stamp->size != shipped->second.stamp.size) return std::nullopt;
  const auto hash = HashOf(_path);
  if (!hash || *hash != shipped->second.stamp.modified) return std::nullopt;
  return shipped->second.facts;
}

void UseShipped(const std::string& _file) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.shipped.clear();
  if (_file.empty()) return;
  std::ifstream in(_file);
  std::string line;
  if (!in || !std::getline(in, line) || line != SHIPPED_HEADER) return;  // none, or another reader's
  while (std::getline(in, line)) {
    std::string name;
    Entry e;
    if (!ParseLine(line, name, e)) {
      Log::Warning("VIDEO", "damaged shipped clip facts {}; clips are opened instead", _file);
      s.shipped.clear();
      return;
    }
    s.shipped[name] = e;
  }
}

bool WriteShipped(const std::string& _file, const std::vector<std::pair<std::string, Facts>>& _clips) {
  std::ofstream out(_file, std::ios::trunc);
  out << SHIPPED_HEADER << '\n';
  for (const auto& [path, f] : _clips) {
    const auto stamp = StampOf(path);
    const auto hash = HashOf(path);
    const std::string name = fs::path(path).filename().string();
    if (!stamp || !hash || name.find_first_of("\t\n\r") != std::string::npos) {
      Log::Warning("VIDEO", "cannot describe clip {} for shipping", path);
      return false;
    }
    out << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", name, stamp->size, *hash, f.width, f.height, f.frameRate,
                       f.length, f.frameCount);
  }
  if (!out.flush()) {
    Log::Warning("VIDEO", "cannot write {}", _file);
    return false;
  }
  return true;
}

void Keep(const std::string& _path, const Facts& _facts) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // A tab or a line break would split the entry; such a clip is simply opened every time.
  if (s.dir.empty() || _path.find_first_of("\t\n\r") != std::string::npos) return;
  const auto stamp = StampOf(_path);
  if (!stamp) return;
  // Other copies of the game (another data directory, an installed and a built one) share the
  // file: start from what it holds now, so a writer only ever adds to it, and drop clips whose
  // files are gone, so paths that came and went do not pile up in it.
  s.loaded = false;
  s.entries.clear();
  LoadLocked(s);
  std::erase_if(s.entries, [](const auto& _entry) { return !StampOf(_entry.first); });
  s.entries[_path] = {*stamp, _facts};
  std::string why;
  const bool saved = SaveLocked(s, why);
  if (!saved && !s.saveFailing) Log::Warning("VIDEO", "cannot keep clip facts in {}: {}", s.dir, why);
  s.saveFailing = !saved;  // a full disk is said once, not once per clip
}

}  // namespace eng::ClipFacts
