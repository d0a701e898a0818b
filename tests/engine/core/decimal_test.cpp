/*
 * Checks the engine's two decimal parsers against std::from_chars, used as the reference. One
 * table of texts, sound and malformed, goes through both the fixed and the general form, and each
 * pair of results must agree on whether there is a number and on its exact bits. A second test
 * makes sure that parsing stops where the string view ends.
 */
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The standard library's reading of the whole text, which the own reader stands in for.
std::optional<double> Standard(const std::string& _text, std::chars_format _form) {
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), v, _form);
  // from_chars accepts a valid prefix, so "12a" would read as 12; requiring the pointer to reach
  // the end turns that into a refusal. Out-of-range texts such as "1e400" come back with an error
  // and are refused too.
  if (ec != std::errc() || ptr != _text.data() + _text.size()) return std::nullopt;
  return v;
}

// Stricter than ==, which would take -0 for 0.
bool SameBits(double _a, double _b) { return std::memcmp(&_a, &_b, sizeof(double)) == 0; }

TEST(Decimal, ReadsEveryTextAsTheStandardLibraryDoes) {
  const std::vector<std::string> cases = {
      "0", "1", "-1", "0.5", "-0.5", ".25", "5.", "-.5", "600", "0.1", "0.30000000000000004", "2.5000000000000000001",
      "123456789012345678901234567890", "00012.500", "-0", "0." + std::string(60, '3') + "7",
      "1" + std::string(400, '0'),  // past the largest double
      "1e3", "1E-3", "2.5e+3", "-4e0", "1e", "1e+", "e5", ".e1", "1e400", "1e-400", "3.3333333333333335", "1e-05",
      "inf", "-inf", "INF", "infinity", "Infinity", "infin", "nan", "-NaN", "nan(abc_1)", "nan(", "nan(a-b)",
      "+1", " 1", "1 ", "", "-", ".", "-.", "1.2.3", "0x10", "1,5", "1..", "12a", "\xd9\xa3"};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    for (auto [form, ours] : {std::pair{std::chars_format::fixed, eng::ParseFixedDecimal(c)},
                              std::pair{std::chars_format::general, eng::ParseDecimal(c)}}) {
      const auto standard = Standard(c, form);
      ASSERT_EQ(ours.has_value(), standard.has_value()) << (form == std::chars_format::fixed ? "fixed" : "general");
      if (!ours) continue;
      // NaN results are only compared as NaN, not by their bits.
      if (std::isnan(*ours)) {
        EXPECT_TRUE(std::isnan(*standard));
      } else {
        EXPECT_TRUE(SameBits(*ours, *standard)) << *ours << " vs " << *standard;
      }
    }
  }
}

TEST(Decimal, StopsAtTheEndOfTheView) {
  // A view into a longer text: what follows its end is not part of the number.
  EXPECT_EQ(eng::ParseFixedDecimal(std::string_view("2.75 and 9").substr(0, 4)), 2.75);
  // The view holds "1e5", so reading one character too far would give 1e50.
  EXPECT_EQ(eng::ParseDecimal(std::string_view("1e50").substr(0, 3)), 1e5);
  EXPECT_EQ(eng::ParseFixedDecimal(std::string_view("19").substr(0, 1)), 1.0);
}

}  // namespace
