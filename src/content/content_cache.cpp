#include "content/content_cache.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content_recipes_hash.h"
#include "engine/core/log.h"
#include "engine/core/readable_file.h"
#include "engine/core/temporary_files.h"

namespace content {
namespace {
namespace fs = std::filesystem;

// Version 2 adds a checksum to every item.
constexpr char MAGIC[8] = {'R', 'C', 'O', 'C', 'H', 'E', 'T', '2'};
// Far beyond what the game makes; a length past these is a damaged file, not a big sprite.
constexpr uint64_t MAX_ITEMS = 4096;
constexpr uint64_t MAX_NAME = 256;
constexpr uint64_t MAX_FILE = 256ull << 20;

std::string& Dir() {
  static std::string dir;
  return dir;
}

std::vector<std::string>& ShippedDirs() {
  static std::vector<std::string> dirs;
  return dirs;
}

fs::path FileOf(const std::string& _kind) {
  return fs::path(Dir()) / (_kind + "-" + RICOCHET_CONTENT_RECIPES_HASH + ".bin");
}

// The user's copy when there is one (it replaces a shipped file found damaged), else the first
// shipped one, else where the user's copy would be.
fs::path ReadPathOf(const std::string& _kind) {
  const fs::path own = FileOf(_kind);
  std::error_code ec;
  if (fs::exists(own, ec)) return own;
  for (const std::string& d : ShippedDirs()) {
    fs::path shipped = fs::path(d) / own.filename();
    if (fs::exists(shipped, ec)) return shipped;
  }
  return own;
}

void PutU64(std::vector<uint8_t>& _out, uint64_t _v) {
  for (int i = 0; i < 8; ++i) _out.push_back(static_cast<uint8_t>(_v >> (8 * i)));
}

// A file's bytes can rot or be edited; a flipped byte must not become a wrong picture or sound.
// Word by word, each step a bijection of the running value, so any change to one word always
// changes the sum; the length tells trailing zero bytes apart.
uint64_t Checksum(const std::string& _name, const uint8_t* _bytes, size_t _n) {
  uint64_t h = 0x52494343484b5355ull ^ _n;
  auto mix = [&h](uint64_t _word) {
    h = (h ^ _word) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  };
  auto words = [&mix](const uint8_t* _p, size_t _count) {
    size_t i = 0;
    for (; i + 8 <= _count; i += 8) {
      uint64_t w;
      std::memcpy(&w, _p + i, 8);
      mix(w);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < _count; ++k) tail |= static_cast<uint64_t>(_p[i + k]) << (8 * k);
    mix(tail ^ (static_cast<uint64_t>(_count % 8) << 56));
  };
  words(reinterpret_cast<const uint8_t*>(_name.data()), _name.size());
  words(_bytes, _n);
  return h;
}

// Reads a file of known size; every read checks against what is left.
struct Reader {
  eng::ReadableFile& in;
  uint64_t left;
  bool Bytes(void* _to, uint64_t _n) {
    if (_n > left) return false;
    if (_n && !in.Read(_to, static_cast<size_t>(_n))) return false;
    left -= _n;
    return true;
  }
  bool Skip(uint64_t _n) {
    if (_n > left) return false;
    if (_n && !in.Skip(_n)) return false;
    left -= _n;
    return true;
  }
  bool U64(uint64_t& _v) {
    uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    _v = 0;
    for (int i = 0; i < 8; ++i) _v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return true;
  }
};
}  // namespace

std::string DefaultContentCacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "ricochet").string();
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return (fs::path(home) / ".cache" / "ricochet").string();
  return "";
}

void UseContentCache(const std::string& _dir) {
  Dir() = _dir;
  eng::TemporaryFiles::RemoveStale(_dir);  // left by a game killed while writing
}
void UseShippedContent(const std::vector<std::string>& _dirs) { ShippedDirs() = _dirs; }

std::vector<std::string> DefaultShippedContentDirs(const std::string& _assetsDir) {
  std::vector<std::string> dirs;
  if (!_assetsDir.empty()) dirs.push_back((fs::path(_assetsDir) / "Baked").string());
#ifdef RICOCHET_BUILD_BAKED_DIR
  dirs.push_back(RICOCHET_BUILD_BAKED_DIR);
#endif
  return dirs;
}

const std::string& ContentCacheDir() { return Dir(); }
const char* ContentRecipesVersion() { return RICOCHET_CONTENT_RECIPES_HASH; }

std::optional<std::vector<CachedItem>> ReadCachedContent(const std::string& _kind, uint64_t _bytesPerItem) {
  if (Dir().empty()) return std::nullopt;
  const fs::path path = ReadPathOf(_kind);
  eng::ReadableFile::Problem problem;
  std::string why;
  auto in = eng::ReadableFile::Open(path.string(), MAX_FILE, problem, why);
  if (!in) {
    if (problem != eng::ReadableFile::Problem::MISSING)  // missing: not made yet, nothing to say
      eng::Log::Warning("CONTENT", "cache file {}: {}; making its content again", path.string(), why);
    return std::nullopt;
  }
  auto damaged = [&] {
    eng::Log::Warning("CONTENT", "cache file {} is damaged; making its content again", path.string());
    return std::nullopt;
  };
  // Straight into the items, never through a buffer of the whole file: that copy was most of the
  // read's time and doubled its memory.
  Reader r{*in, in->Size()};
  char magic[sizeof MAGIC] = {};
  uint64_t count = 0;
  if (!r.Bytes(magic, sizeof MAGIC) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0 || !r.U64(count) ||
      count > MAX_ITEMS)
    return damaged();
  std::vector<CachedItem> items(static_cast<size_t>(count));
  for (CachedItem& item : items) {
    uint64_t nameLength = 0, byteLength = 0, sum = 0;
    if (!r.U64(nameLength) || nameLength > MAX_NAME || nameLength > r.left) return damaged();
    item.name.resize(static_cast<size_t>(nameLength));
    if (!r.Bytes(item.name.data(), nameLength)) return damaged();
    // A length past the file's end is damage, not a reason to allocate it.
    if (!r.U64(byteLength) || !r.U64(sum) || byteLength > r.left) return damaged();
    item.size = byteLength;
    item.bytes.resize(static_cast<size_t>(std::min(byteLength, _bytesPerItem)));
    if (!r.Bytes(item.bytes.data(), item.bytes.size()) || !r.Skip(byteLength - item.bytes.size()))
      return damaged();
    // Only what is read whole can be checked: a partial read serves runs that show no pixels.
    if (item.bytes.size() == byteLength && Checksum(item.name, item.bytes.data(), item.bytes.size()) != sum)
      return damaged();
  }
  if (r.left != 0) return damaged();
  return items;
}

bool WriteCachedContent(const std::string& _kind, const std::vector<CachedItem>& _items) {
  if (Dir().empty()) return false;
  std::error_code ec;
  fs::create_directories(Dir(), ec);
  std::vector<uint8_t> data(MAGIC, MAGIC + sizeof MAGIC);
  PutU64(data, _items.size());
  for (const CachedItem& item : _items) {
    PutU64(data, item.name.size());
    data.insert(data.end(), item.name.begin(), item.name.end());
    PutU64(data, item.bytes.size());
    PutU64(data, Checksum(item.name, item.bytes.data(), item.bytes.size()));
    data.insert(data.end(), item.bytes.begin(), item.bytes.end());
  }
  const fs::path path = FileOf(_kind);
  const fs::path temp = eng::TemporaryFiles::NameFor(path.string());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      eng::Log::Warning("CONTENT", "cannot write the {} cache in {}; it is made again next time", _kind, Dir());
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    eng::Log::Warning("CONTENT", "cannot write the {} cache in {}: {}", _kind, Dir(), ec.message());
    fs::remove(temp, ec);
    return false;
  }
  // Earlier versions of the same kind are of no use any more.
  for (const auto& e : fs::directory_iterator(Dir(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(_kind + "-", 0) == 0 && e.path() != path && name.find(".tmp") == std::string::npos)
      fs::remove(e.path(), ec);
  }
  return true;
}

}  // namespace content
