/*
 * Turns a byte string into code points in one forward pass: the lead byte gives the length of the
 * sequence, each continuation byte adds six bits, and the result is range-checked before it is
 * kept.
 */
#include "engine/ui/utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view _s) {
  std::u32string out;
  out.reserve(_s.size());
  const char32_t BAD = 0xFFFD;
  size_t i = 0, n = _s.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(_s[i]);
    int extra;
    char32_t cp;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      out.push_back(BAD);
      ++i;
      continue;
    }
    if (i + extra >= n) {  // cut short at the end
      out.push_back(BAD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(_s[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // The bytes E2 82 AC build up as 0x02, 0x82 and then 0x20AC, the euro sign.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static const char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(BAD);
      // Only the lead byte is skipped, so a good character behind a broken one survives: C3 41
      // gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace eng
