/*
 * Checks the whole text against the number syntax by hand, then lets strtod convert it. Both
 * public functions go through Parse and differ only in whether an exponent is allowed. The check
 * is needed because strtod alone would also take leading spaces, a '+' and hexadecimal.
 */
#include "engine/core/decimal.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

bool IsDigit(char _c) { return std::isdigit(static_cast<unsigned char>(_c)) != 0; }

bool IsWord(std::string_view _text, std::string_view _lowerCase) {
  if (_text.size() != _lowerCase.size()) return false;
  for (size_t i = 0; i < _text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(_text[i])) != _lowerCase[i]) return false;
  return true;
}

// "inf", "infinity", "nan" and "nan(chars)", any case, as std::from_chars reads them.
bool IsNonFinite(std::string_view _text) {
  if (IsWord(_text, "inf") || IsWord(_text, "infinity") || IsWord(_text, "nan")) return true;
  // The shortest match is "nan()", five characters, so the length given to substr below cannot
  // wrap around.
  if (_text.size() < 5 || !IsWord(_text.substr(0, 4), "nan(") || _text.back() != ')') return false;
  for (char c : _text.substr(4, _text.size() - 5))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::optional<double> Parse(std::string_view _text, bool _exponent) {
  size_t i = 0, digits = 0;
  if (i < _text.size() && _text[i] == '-') ++i;
  if (IsNonFinite(_text.substr(i))) return std::strtod(std::string(_text).c_str(), nullptr);
  for (; i < _text.size() && IsDigit(_text[i]); ++i) ++digits;
  if (i < _text.size() && _text[i] == '.')
    for (++i; i < _text.size() && IsDigit(_text[i]); ++i) ++digits;
  // Refuses "", "-" and "."; "5." and ".5" have a digit and go on.
  if (digits == 0) return std::nullopt;
  if (_exponent && i < _text.size() && (_text[i] == 'e' || _text[i] == 'E')) {
    ++i;
    if (i < _text.size() && (_text[i] == '-' || _text[i] == '+')) ++i;
    const size_t first = i;
    while (i < _text.size() && IsDigit(_text[i])) ++i;
    if (i == first) return std::nullopt;
  }
  // Without _exponent, "1e5" stops at the 'e' with i = 1 of 3 and is refused here.
  if (i != _text.size()) return std::nullopt;
  // The game never changes the C locale, so strtod reads '.' as the decimal point.
  const std::string copy(_text);
  // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseFixedDecimal(std::string_view _text) { return Parse(_text, false); }
std::optional<double> ParseDecimal(std::string_view _text) { return Parse(_text, true); }

}  // namespace eng
