#pragma once
// Appends whole lines to a JSON-lines file: a crash or a full disk never leaves half a line that
// the next one runs on from.
#include <string>

namespace sdk::analytics {

// Appends `_line` (without its newline) to `_path` in one write on an O_APPEND descriptor; a
// short write is cut back off. Any thread. Returns false when the file cannot be written, with a
// tagged warning for the first failure of a run of them (and an info line when it works again).
bool AppendJsonLine(const std::string& _path, const std::string& _line);

// The text as a JSON string literal, quotes included; invalid UTF-8 is replaced, never thrown.
std::string JsonString(const std::string& _text);

}  // namespace sdk::analytics
