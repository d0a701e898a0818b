#pragma once
// The engine log: one line per message, a level and a subsystem tag ("PREFS", "LEVEL", ...).
// Lines go to stderr (INFO and above unless verbose), to an optional file, and to any captures.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

struct LogLine {
  LogLevel level;
  std::string tag;
  std::string text;
};

namespace Log {
void Write(LogLevel _level, std::string_view _tag, std::string_view _text);
// Appends every line to this file as well (the data directory's log); an empty path closes it.
void OpenFile(const std::string& _path);
// Lowest level printed to stderr (default INFO). Captures and the file always get everything.
void SetConsoleLevel(LogLevel _level);

template <typename... A>
void Debug(std::string_view _tag, fmt::format_string<A...> _f, A&&... _a) {
  Write(LogLevel::DEBUG, _tag, fmt::format(_f, std::forward<A>(_a)...));
}
template <typename... A>
void Info(std::string_view _tag, fmt::format_string<A...> _f, A&&... _a) {
  Write(LogLevel::INFO, _tag, fmt::format(_f, std::forward<A>(_a)...));
}
template <typename... A>
void Warning(std::string_view _tag, fmt::format_string<A...> _f, A&&... _a) {
  Write(LogLevel::WARNING, _tag, fmt::format(_f, std::forward<A>(_a)...));
}
template <typename... A>
void Error(std::string_view _tag, fmt::format_string<A...> _f, A&&... _a) {
  Write(LogLevel::ERROR, _tag, fmt::format(_f, std::forward<A>(_a)...));
}
}  // namespace Log

// Collects every line written while it lives (tests). Captures nest; each sees every line. Lines
// may arrive from another thread (the analytics worker), so every read takes the log's lock.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy of the lines so far.
  std::vector<LogLine> Lines() const;
  // True when some line's text (or "TAG: text") contains the fragment.
  bool Contains(std::string_view _fragment) const;
  void Clear();

 private:
  friend void Log::Write(LogLevel, std::string_view, std::string_view);
  std::vector<LogLine> lines;
};

}  // namespace eng
