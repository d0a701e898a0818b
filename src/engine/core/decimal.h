#pragma once
// Reading a decimal number ("12", "-0.5", ".25", "1e-05") from text: settings typed by people
// and numbers the game wrote itself. Not every C++ library has floating-point std::from_chars (the web build's
// does not), so the syntax is checked here and the digits converted by the C library.
#include <optional>
#include <string_view>

namespace eng {

// The number the whole of `_text` spells, read as std::from_chars reads it in fixed form: an
// optional '-', digits, and an optional '.' with digits, at least one digit in all, or "inf",
// "infinity", "nan" (callers wanting a finite number check for it); no '+', spaces or exponent.
// nullopt for anything else, and for a value out of a double's range.
std::optional<double> ParseFixedDecimal(std::string_view _text);
// The same, with an optional exponent after the digits ("1e-05", "2.5E+3"), as numbers written
// by fmt's "{}" come out.
std::optional<double> ParseDecimal(std::string_view _text);

}  // namespace eng
