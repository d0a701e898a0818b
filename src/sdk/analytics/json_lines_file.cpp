#include "sdk/analytics/json_lines_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"

namespace sdk::analytics {
namespace {

// Both the analytics worker and the main thread append; one at a time keeps the length a short
// write is undone to the file's own.
std::mutex& AppendMutex() {
  static std::mutex m;
  return m;
}

// A read-only directory or a full disk is said once per file and run, not once per event (a disk
// near full lets some lines in and not others), and so is its recovery.
struct Said {
  std::set<std::string> failing, failed, recovered;
};
Said& S() {
  static Said s;
  return s;
}

bool Failed(const std::string& _path, const std::string& _what) {
  S().failing.insert(_path);
  if (S().failed.insert(_path).second) eng::Log::Warning("ANALYTICS", "{}; its lines are dropped until it can", _what);
  return false;
}

}  // namespace

bool AppendJsonLine(const std::string& _path, const std::string& _line) {
  std::lock_guard lock(AppendMutex());
  // The file is opened per line: nothing sits in a user-space buffer at exit, and a changed data
  // directory (tests, --data-dir) never writes through a stale descriptor. O_NONBLOCK: a FIFO put
  // there must not stop the game until someone reads it.
  // Read access too, to see how the file ends.
  const int flags = O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(_path.c_str(), O_RDWR | flags, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(_path.c_str(), O_WRONLY | flags, 0644);
  if (fd < 0) {
    return Failed(_path, fmt::format("cannot open {}: {}", _path, std::strerror(errno)));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(_path, fmt::format("cannot write {}: not a regular file", _path));
  }
  // A line is whole or absent: one torn by an earlier failure (or by a crash mid-write) is ended
  // first, so this one never runs on from it.
  char last = '\n';
  const bool torn = st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
  std::string whole;
  whole.reserve(_line.size() + 2);
  if (torn) whole.push_back('\n');
  whole.append(_line);
  whole.push_back('\n');
  ssize_t written;
  do {
    written = ::write(fd, whole.data(), whole.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = errno;
  if (written >= 0 && written != static_cast<ssize_t>(whole.size())) {
    // Part of the line got in before the disk filled: take it out again (freeing blocks works on
    // a full disk); should that fail, the next line starts on a new one instead.
    [[maybe_unused]] int cut = ::ftruncate(fd, st.st_size);
  }
  ::close(fd);
  if (written != static_cast<ssize_t>(whole.size()))
    return Failed(_path, fmt::format("cannot write {}: {}", _path,
                                     written < 0 ? std::strerror(writeError) : "only part of the line fit"));
  if (S().failing.erase(_path) > 0 && S().recovered.insert(_path).second)
    eng::Log::Info("ANALYTICS", "writing {} works again", _path);
  return true;
}

std::string JsonString(const std::string& _text) {
  return nlohmann::json(_text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk::analytics
