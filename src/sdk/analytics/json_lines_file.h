#pragma once
// Appends whole lines to a JSON-lines file so that a crash never leaves half a line behind.
#include <string>

namespace sdk::analytics {

// Appends `_line` (without its newline) to `_path` in one write on an O_APPEND descriptor.
// Any thread. Returns false, after a tagged warning, when the file cannot be written.
bool AppendJsonLine(const std::string& _path, const std::string& _line);

// The text as a JSON string literal, quotes included; invalid UTF-8 is replaced, never thrown.
std::string JsonString(const std::string& _text);

}  // namespace sdk::analytics
