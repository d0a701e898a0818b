/*
 * Names temporary files after the process that writes them and clears those whose process is gone.
 * Both functions must agree on the ".tmp" suffix followed by a decimal process id.
 */
#include "engine/core/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

namespace eng::TemporaryFiles {
namespace fs = std::filesystem;

std::string NameFor(const std::string& _finalPath) { return _finalPath + ".tmp" + std::to_string(::getpid()); }

int RemoveStale(const std::string& _dir) {
  if (_dir.empty()) return 0;
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(_dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size()) continue;
    long pid = 0;
    const char* end = name.data() + name.size();
    auto [p, err] = std::from_chars(name.data() + at + 4, end, pid);
    // With "a.json.tmp12x" parsing stops at the x, so the file stays. An id of zero or below would
    // make kill address a process group.
    if (err != std::errc() || p != end || pid <= 0 || pid == ::getpid()) continue;
    // EPERM: alive, only someone else's.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code fileError;
    // is_regular_file follows links, so links are ruled out separately.
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

}  // namespace eng::TemporaryFiles
