#pragma once
// UTF-8 decoding for texts. Malformed bytes become U+FFFD instead of failing: texts come from
// translation tables and level data, which the game does not control byte by byte.
#include <string>
#include <string_view>

namespace eng {

std::u32string DecodeUtf8(std::string_view _text);

}  // namespace eng
