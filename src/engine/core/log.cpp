/*
 * Formats each message into one line and hands it to stderr, the optional file and the live
 * captures. One mutex guards the file handle, the console level, the list of captures and the
 * lines they hold, so threads can write and read at once. It is not recursive: nothing that runs
 * under it may call Write.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
// The analytics worker thread logs too, so the sinks are guarded.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
FILE* logFile = nullptr;
LogLevel consoleLevel = LogLevel::INFO;

const char* LevelName(LogLevel _level) {
  switch (_level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel _level, std::string_view _tag, std::string_view _text) {
  std::lock_guard lock(LogMutex());
  std::string line = fmt::format("[{}] {}: {}\n", LevelName(_level), _tag, _text);
  // Relies on the order of the enum: with the level at WARNING, DEBUG and INFO lines skip stderr.
  if (_level >= consoleLevel) std::fputs(line.c_str(), stderr);
  if (logFile) {
    std::fputs(line.c_str(), logFile);
    // Flushed line by line, so what was already written survives a crash of the process.
    std::fflush(logFile);
  }
  for (LogCapture* c : Captures()) c->lines.push_back({_level, std::string(_tag), std::string(_text)});
}

void Log::OpenFile(const std::string& _path) {
  std::lock_guard lock(LogMutex());
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  if (_path.empty()) return;
  // O_NONBLOCK: a FIFO in the log's place would otherwise stop the start-up until someone reads it.
  const int fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  struct stat st {};
  if (fd < 0 && errno != ENXIO) return;  // ENXIO: a FIFO nobody reads
  // A negative fd here can only mean ENXIO; testing it first keeps fstat from being called on it.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    // Printed directly, since Write would lock the mutex this thread already holds.
    std::fprintf(stderr, "[warning] LOG: %s is not a regular file; the log goes to the console only\n", _path.c_str());
    return;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  logFile = ::fdopen(fd, "a");
  // The stream owns the descriptor only once fdopen has succeeded.
  if (!logFile) ::close(fd);
}

void Log::SetConsoleLevel(LogLevel _level) {
  std::lock_guard lock(LogMutex());
  consoleLevel = _level;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return lines;
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines.clear();
}

bool LogCapture::Contains(std::string_view _fragment) const {
  std::lock_guard lock(LogMutex());
  for (const LogLine& l : lines) {
    if (l.text.find(_fragment) != std::string::npos) return true;
    // Lets a fragment span tag and text, such as "PREFS: sav".
    if ((l.tag + ": " + l.text).find(_fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace eng
