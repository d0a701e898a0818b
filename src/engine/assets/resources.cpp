/*
 * Reads files under <root>/Resources as text or JSON, and counts the files in a folder there.
 * ReadFile does the real work: it checks the path, opens the file, checks its type and size, then
 * reads it under a fixed limit. ReadJson parses that result, and the two Load functions wrap the
 * readers and turn the reason for a failure into a log line. The root is shared by all of them and
 * used at each call, so a change affects only later reads.
 */
#include "engine/assets/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace eng::Resources {
namespace fs = std::filesystem;
namespace {
std::string root = RICOCHET_SOURCE_ASSETS;

// Resource paths come from data; keep them inside the Resources folder.
bool SafeRelative(const std::string& _p) {
  // Compares whole path components, so "a..b" passes while "a/../b" is refused, even though it
  // would end up inside the folder.
  fs::path p(_p);
  if (p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void SetRoot(const std::string& _assetsDir) { root = _assetsDir; }
const std::string& Root() { return root; }

std::string PathOf(const std::string& _resourcePath, const std::string& _extension) {
  return (fs::path(root) / "Resources" / (_resourcePath + _extension)).string();
}

// `_why` must be empty on entry: once the file is open, success is judged by whether it is still
// empty, so leftover text would turn a good read into nullopt.
std::optional<std::string> ReadFile(const std::string& _resourcePath, const std::string& _extension, std::string& _why) {
  if (!SafeRelative(_resourcePath)) {
    _why = "refused: the path leaves the resources folder";
    return std::nullopt;
  }
  const std::string path = PathOf(_resourcePath, _extension);
  // O_NONBLOCK: opening a FIFO put in place of an asset must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    _why = errno == ENOENT ? "missing" : fmt::format("cannot open: {}", std::strerror(errno));
    return std::nullopt;
  }
  struct stat st{};
  std::string text;
  // Asks the open descriptor, not the path, so type and size belong to the very file that is read
  // below.
  if (::fstat(fd, &st) != 0) {
    _why = fmt::format("cannot read: {}", std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    _why = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > MAX_FILE_BYTES) {
    _why = fmt::format("{} bytes, more than the {} a resource may have", st.st_size, MAX_FILE_BYTES);
  } else {
    // Room for the file as it stands plus one byte to notice growth, more only if it grows, and
    // never past the limit: a buffer of the limit itself would keep 4 MB for a small file.
    const size_t limit = MAX_FILE_BYTES + 1;
    // A 10-byte file gets 11 bytes: one read fills 10, the next finds the end. If the file has
    // grown, the 11th byte fills the buffer and it doubles to 22. An empty file still gets one
    // byte, so doubling works from there too.
    text.resize(std::min(limit, static_cast<size_t>(st.st_size) + 1));
    size_t got = 0;
    for (;;) {
      if (got == text.size()) {
        // A full buffer at the limit already holds one byte more than allowed, which the check
        // after the loop reports.
        if (text.size() == limit) break;
        text.resize(std::min(limit, text.size() * 2));
      }
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        _why = fmt::format("cannot read: {}", std::strerror(errno));
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (_why.empty() && got > MAX_FILE_BYTES) _why = fmt::format("grew past the {} bytes a resource may have", MAX_FILE_BYTES);
    text.resize(got);
  }
  ::close(fd);
  if (!_why.empty()) return std::nullopt;
  return text;
}

std::optional<nlohmann::json> ReadJson(const std::string& _resourcePath, std::string& _why) {
  auto text = ReadFile(_resourcePath, ".json", _why);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off; a syntax error then gives a discarded value instead.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    _why = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

std::optional<std::string> LoadText(const std::string& _resourcePath, const std::string& _extension) {
  std::string why;
  auto text = ReadFile(_resourcePath, _extension, why);
  if (!text) Log::Warning("RESOURCES", "{}: {}", PathOf(_resourcePath, _extension), why);
  return text;
}

std::optional<nlohmann::json> LoadJson(const std::string& _resourcePath) {
  std::string why;
  auto j = ReadJson(_resourcePath, why);
  if (!j) Log::Error("RESOURCES", "{}: {}", PathOf(_resourcePath), why);
  return j;
}

int CountInFolder(const std::string& _folder, const std::string& _extension) {
  if (!SafeRelative(_folder)) return 0;
  fs::path dir = fs::path(root) / "Resources" / _folder;
  std::error_code ec;
  int n = 0;
  // A folder that cannot be opened counts as 0, and an error while stepping ends the loop with the
  // count so far. The separate fileError makes an entry that cannot be examined merely skipped.
  // extension() includes the dot, so `_extension` must too.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (std::error_code fileError; it->is_regular_file(fileError) &&
                                    (_extension.empty() || it->path().extension() == _extension))
      ++n;
  return n;
}

}  // namespace eng::Resources
