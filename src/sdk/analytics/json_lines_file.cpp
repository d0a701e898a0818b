#include "sdk/analytics/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sdk::analytics {

bool AppendJsonLine(const std::string& _path, const std::string& _line) {
  // The file is opened per line: nothing sits in a user-space buffer at exit, and a changed data
  // directory (tests, --data-dir) never writes through a stale descriptor.
  int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    eng::Log::Warning("ANALYTICS", "cannot open {}: {}", _path, std::strerror(errno));
    return false;
  }
  const std::string whole = _line + "\n";
  ssize_t written;
  do {
    written = ::write(fd, whole.data(), whole.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(whole.size())) {
    // A short write leaves a partial line; say so rather than append the rest as a torn line.
    eng::Log::Warning("ANALYTICS", "cannot write {}: {}", _path,
                      written < 0 ? std::strerror(writeError) : "short write");
    return false;
  }
  return true;
}

std::string JsonString(const std::string& _text) {
  return nlohmann::json(_text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk::analytics
