/*
 * Answers questions about the host device and acts on it: opens links, reports platform, language
 * and system description, controls screen sleep and hands screenshot requests to whoever renders.
 * The static methods share file-level state rather than an instance. Platform, language and system
 * description are looked up override first, then from SDL or uname, so the Android API level,
 * which is built on two of them, follows the overrides too. Links and application identifiers pass
 * a check before they are stored, and the last accepted link and last screenshot request stay
 * readable afterwards.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <mutex>

#include "engine/core/log.h"

namespace eng {
namespace {
constexpr std::string_view DEFAULT_IDENTIFIER = "com.lumo.ricochet";
constexpr size_t MAX_URL_LENGTH = 4096;
constexpr std::string_view OPENABLE_SCHEMES[] = {"http", "https", "market", "mailto"};

enum class LanguageOverride { AUTO, RU, EN };

// The analytics worker asks for the platform and the system description, so settings are
// guarded; the rest is main-thread state.
std::mutex settingsMutex;
std::string identifier{DEFAULT_IDENTIFIER};
std::string osOverride;
// Negative means no override. Being atomic, it can be read from another thread without
// settingsMutex.
std::atomic<int> platformOverride{-1};
LanguageOverride languageOverride = LanguageOverride::AUTO;
int sleepTimeout = Device::NEVER_SLEEP;
std::string lastUrl;
bool launchLinks = true;
std::optional<ScreenshotRequest> lastScreenshot;
std::function<void(const ScreenshotRequest&)> screenshotHandler;

std::string Lower(std::string_view _s) {
  std::string out(_s);
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char yields for bytes above 0x7f on many platforms.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char _c) { return static_cast<char>(std::tolower(_c)); });
  return out;
}

// Why a link must not be opened, or empty when it may.
std::string_view UrlProblem(std::string_view _url) {
  // Every answer is a string literal, so the returned view stays valid after the call.
  if (_url.empty()) return "empty link";
  if (_url.size() > MAX_URL_LENGTH) return "link too long";
  for (unsigned char c : _url)
    if (c <= 0x20 || c == 0x7f) return "control character or blank in link";
  const size_t colon = _url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "link without a scheme";
  const std::string_view scheme = _url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), [](unsigned char _c) {
        return std::isalnum(_c) || _c == '+' || _c == '-' || _c == '.';
      }))
    return "malformed scheme";
  const std::string lower = Lower(scheme);
  // Compared in lower case, so "HTTPS:" matches "https"; whatever is not in the list is refused,
  // even if well formed.
  if (std::find(std::begin(OPENABLE_SCHEMES), std::end(OPENABLE_SCHEMES), lower) == std::end(OPENABLE_SCHEMES))
    return "scheme not allowed";
  const std::string_view rest = _url.substr(colon + 1);
  // Mail links have no "//" part, so they must leave before the authority check below.
  if (lower == "mailto") return rest.empty() ? "mail link without an address" : "";
  if (rest.substr(0, 2) != "//") return "link without an authority";
  const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  return host.empty() ? "link without a host" : "";
}

bool IsIdentifier(std::string_view _id) {
  if (_id.empty() || _id.size() > 255 || _id.find('.') == std::string_view::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing dot is caught: for "a." the second round starts at 2, the
  // size, and finds an empty part. For "a.b" start goes 0, 2, 4 and the loop ends.
  while (start <= _id.size()) {
    size_t end = std::min(_id.find('.', start), _id.size());
    std::string_view part = _id.substr(start, end - start);
    if (part.empty()) return false;
    if (!std::all_of(part.begin(), part.end(),
                     [](unsigned char _c) { return std::isalnum(_c) || _c == '_'; }))
      return false;
    start = end + 1;
  }
  return true;
}

RuntimePlatform PlatformFromSdl() {
  const std::string_view p = SDL_GetPlatform();
  if (p == "Android") return RuntimePlatform::ANDROID;
  if (p == "iOS") return RuntimePlatform::IPHONE;
  if (p == "Linux") return RuntimePlatform::LINUX;
  if (p == "Windows") return RuntimePlatform::WINDOWS;
  // SDL's own spelling, which differs from the "macOS" that PlatformName returns.
  if (p == "Mac OS X") return RuntimePlatform::MACOS;
  return RuntimePlatform::OTHER_DESKTOP;
}

std::string RealOperatingSystem() {
  std::string description = SDL_GetPlatform();
  utsname u{};
  if (uname(&u) == 0) description += fmt::format(" {} {}", u.release, u.machine);
  return description;
}

// Any value other than NEVER_SLEEP hands control back to the system; a number of seconds is not
// passed to SDL.
void ApplySleepTimeout() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // remembered; the input system applies it with the window
  if (sleepTimeout == Device::NEVER_SLEEP)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}
}  // namespace

std::string_view PlatformName(RuntimePlatform _platform) {
  switch (_platform) {
    case RuntimePlatform::ANDROID: return "Android";
    case RuntimePlatform::IPHONE: return "iOS";
    case RuntimePlatform::LINUX: return "Linux";
    case RuntimePlatform::WINDOWS: return "Windows";
    case RuntimePlatform::MACOS: return "macOS";
    case RuntimePlatform::OTHER_DESKTOP: return "Desktop";
  }
  // Reached for a value outside the enumerators, which a cast from int can produce.
  return "Desktop";
}

// False means the link was refused by the check. An accepted link gives true even when launching
// is off, there is no window, or SDL reports an error.
bool Device::OpenURL(std::string_view _url) {
  if (std::string_view problem = UrlProblem(_url); !problem.empty()) {
    // Control characters would garble the log line itself; show the link escaped.
    std::string shown;
    for (unsigned char c : _url.substr(0, 200))
      shown += (c < 0x20 || c == 0x7f) ? fmt::format("\\x{:02x}", c) : std::string(1, static_cast<char>(c));
    Log::Warning("DEVICE", "not opening \"{}\": {}", shown, problem);
    return false;
  }
  // Stored before the launch checks, so LastOpenedUrl also reports links that were accepted but
  // not launched.
  lastUrl = std::string(_url);
  if (!launchLinks) {
    Log::Info("DEVICE", "launching links is off: not launching {}", lastUrl);
    return true;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    Log::Info("DEVICE", "no window: not launching {}", lastUrl);
    return true;
  }
  if (SDL_OpenURL(lastUrl.c_str()) != 0) Log::Warning("DEVICE", "could not open {}: {}", lastUrl, SDL_GetError());
  return true;
}

const std::string& Device::LastOpenedUrl() { return lastUrl; }

void Device::SetLaunchLinks(bool _launch) { launchLinks = _launch; }

bool Device::LaunchLinks() { return launchLinks; }

std::string Device::ApplicationIdentifier() {
  std::lock_guard lock(settingsMutex);
  return identifier;
}

bool Device::SetApplicationIdentifier(std::string_view _identifier) {
  if (!IsIdentifier(_identifier)) {
    Log::Warning("DEVICE", "not an application identifier: \"{}\"; keeping {}", _identifier, ApplicationIdentifier());
    return false;
  }
  // Locked only after the refusal branch: that branch calls ApplicationIdentifier, which takes the
  // same non-recursive mutex and would deadlock.
  std::lock_guard lock(settingsMutex);
  identifier = std::string(_identifier);
  return true;
}

SystemLanguage Device::Language() {
  if (languageOverride == LanguageOverride::RU) return SystemLanguage::RUSSIAN;
  if (languageOverride == LanguageOverride::EN) return SystemLanguage::ENGLISH;
  SystemLanguage language = SystemLanguage::UNKNOWN;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The language string belongs to the SDL list, so it is converted before the list is freed.
    // Only the first entry, the most preferred one, is considered.
    if (locales[0].language) language = LanguageForLocale(locales[0].language);
    SDL_free(locales);
  }
  return language;
}

bool Device::SetLanguageOverride(std::string_view _language) {
  const std::string l = Lower(_language);
  if (l == "auto") {
    languageOverride = LanguageOverride::AUTO;
  } else if (l == "ru") {
    languageOverride = LanguageOverride::RU;
  } else if (l == "en") {
    languageOverride = LanguageOverride::EN;
  } else {
    Log::Warning("DEVICE", "unknown language \"{}\" (auto, ru or en); using the system's", _language);
    // An unknown name also drops an override set earlier, instead of keeping it.
    languageOverride = LanguageOverride::AUTO;
    return false;
  }
  return true;
}

RuntimePlatform Device::Platform() {
  const int o = platformOverride.load();
  return o >= 0 ? static_cast<RuntimePlatform>(o) : PlatformFromSdl();
}

void Device::OverridePlatform(std::optional<RuntimePlatform> _platform) {
  platformOverride = _platform ? static_cast<int>(*_platform) : -1;
}

std::string Device::OperatingSystem() {
  {
    // The lock covers just the check and the copy; the system query runs without it. An empty
    // override counts as none.
    std::lock_guard lock(settingsMutex);
    if (!osOverride.empty()) return osOverride;
  }
  return RealOperatingSystem();
}

void Device::OverrideOperatingSystem(std::string _description) {
  std::lock_guard lock(settingsMutex);
  osOverride = std::move(_description);
}

int Device::AndroidApiLevel() {
  if (Platform() != RuntimePlatform::ANDROID) return 0;
  const std::string os = OperatingSystem();
  const size_t at = os.find("API-");
  if (at == std::string::npos) return 0;
  size_t i = at + 4;
  while (i < os.size() && os[i] == ' ') ++i;
  int level = 0;
  // For "Android API-34" the marker is at 8, so reading starts at 12 and level goes 3, then 34.
  // The limit of four digits keeps the int from overflowing on long digit runs.
  for (int digits = 0; i < os.size() && std::isdigit(static_cast<unsigned char>(os[i])) && digits < 4; ++i, ++digits)
    level = level * 10 + (os[i] - '0');
  return level;
}

void Device::SetSleepTimeout(int _seconds) {
  assert(_seconds > 0 || _seconds == NEVER_SLEEP || _seconds == SYSTEM_SETTING);
  // Stored first because ApplySleepTimeout reads it, and so it is kept when video is not yet
  // initialised.
  sleepTimeout = _seconds;
  ApplySleepTimeout();
}

int Device::SleepTimeout() { return sleepTimeout; }

bool Device::CaptureScreenshot(std::string _path, int _multiply) {
  if (_path.empty()) {
    Log::Warning("DEVICE", "screenshot without a file name: not taken");
    return false;
  }
  // A factor of zero or below becomes 1.
  ScreenshotRequest request{std::move(_path), std::max(1, _multiply)};
  // Recorded before the handler check, so the request can be inspected even when nothing renders.
  // A request without a path leaves the previous record alone.
  lastScreenshot = request;
  if (!screenshotHandler) {
    Log::Warning("DEVICE", "nothing renders: screenshot {} not taken", request.path);
    return false;
  }
  screenshotHandler(request);
  return true;
}

void Device::SetScreenshotHandler(std::function<void(const ScreenshotRequest&)> _handler) {
  // An empty function uninstalls the handler; CaptureScreenshot then returns false.
  screenshotHandler = std::move(_handler);
}

const std::optional<ScreenshotRequest>& Device::LastScreenshotRequest() { return lastScreenshot; }

// The screenshot handler is not a setting and stays installed.
void Device::ResetSettings() {
  {
    std::lock_guard lock(settingsMutex);
    identifier = std::string(DEFAULT_IDENTIFIER);
    osOverride.clear();
  }
  platformOverride = -1;
  languageOverride = LanguageOverride::AUTO;
  sleepTimeout = NEVER_SLEEP;
  lastUrl.clear();
  launchLinks = true;
  lastScreenshot.reset();
}

}  // namespace eng
