/*
 * Turns the `--ads` text into a NetworkSettings or into a single error line. The text is cut at
 * commas and each pair at its first '='; the key then picks how the value is checked and which
 * field it fills, and fields without a key keep the struct's defaults. The first bad pair ends the
 * parse, so settings come back only when the whole text has passed.
 */
#include "sdk/mediation/network_settings.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <set>
#include <vector>

#include "engine/core/decimal.h"

namespace sdk::mediation {
namespace {

// Empty pieces are kept, so "a,,b" gives "a", "" and "b"; a stray comma therefore reaches the
// parser as an empty pair and is refused there. The pieces are views into `_text` and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view _text, char _sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t end = _text.find(_sep, start);
    out.push_back(_text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// A finite decimal number filling the whole text.
std::optional<double> Number(std::string_view _text) {
  const auto v = eng::ParseFixedDecimal(_text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<uint64_t> Unsigned(std::string_view _text) {
  uint64_t v = 0;
  const char* end = _text.data() + _text.size();
  // from_chars stops at the first character that is no digit, so "12x" leaves ptr short of end; a
  // value beyond 64 bits comes back in ec.
  auto [ptr, ec] = std::from_chars(_text.data(), end, v);
  if (_text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

ParsedSettings Fail(std::string _error) { return ParsedSettings{std::nullopt, std::move(_error)}; }

}  // namespace

ParsedSettings ParseNetworkSettings(std::string_view _text) {
  NetworkSettings s;
  if (_text == "off") {
    s.enabled = false;
    return ParsedSettings{s, {}};
  }
  if (_text.empty()) return Fail("expected 'off' or key=value pairs (keys: fill, load, fail-display, reward, banner, seed)");
  std::set<std::string_view> seen;
  for (std::string_view pair : Split(_text, ',')) {
    const size_t eq = pair.find('=');
    // An empty key, as in "=1", is refused here too. Later '=' signs stay in the value:
    // "banner=on=off" fails as the value "on=off".
    if (eq == std::string_view::npos || eq == 0)
      return Fail(fmt::format("'{}' is not key=value (keys: fill, load, fail-display, reward, banner, seed)", pair));
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value = pair.substr(eq + 1);
    if (!seen.insert(key).second) return Fail(fmt::format("'{}' is given twice", key));
    // Writes `_out` only once the value is in range; an empty result means success.
    auto share = [&](double& _out) -> std::optional<std::string> {
      auto v = Number(value);
      if (!v || *v < 0.0 || *v > 1.0) return fmt::format("{}={}: expected a number from 0 to 1", key, value);
      _out = *v;
      return std::nullopt;
    };
    std::optional<std::string> error;
    if (key == "fill") {
      error = share(s.fill);
    } else if (key == "fail-display") {
      error = share(s.failDisplay);
    } else if (key == "load") {
      auto v = Number(value);
      if (!v || *v < 0.0 || *v > MAX_LOAD_SECONDS)
        error = fmt::format("load={}: expected seconds from 0 to {}", value, MAX_LOAD_SECONDS);
      else
        s.loadSeconds = *v;
    } else if (key == "reward") {
      if (value == "end") s.reward = RewardTiming::END;
      else if (value == "after-hidden") s.reward = RewardTiming::AFTER_HIDDEN;
      else if (value == "never") s.reward = RewardTiming::NEVER;
      else error = fmt::format("reward={}: expected end, after-hidden or never", value);
    } else if (key == "banner") {
      if (value == "on") s.banner = BannerMode::ON;
      else if (value == "off") s.banner = BannerMode::OFF;
      else if (value == "fail") s.banner = BannerMode::FAIL;
      else error = fmt::format("banner={}: expected on, off or fail", value);
    } else if (key == "seed") {
      if (auto v = Unsigned(value)) {
        s.seed = *v;
        // Tells an explicit seed=1 from the default, which is also 1.
        s.seedGiven = true;
      } else {
        error = fmt::format("seed={}: expected a whole number from 0 to {}", value, UINT64_MAX);
      }
    } else {
      error = fmt::format("unknown key '{}' (keys: fill, load, fail-display, reward, banner, seed)", key);
    }
    if (error) return Fail(*error);
  }
  return ParsedSettings{s, {}};
}

}  // namespace sdk::mediation
