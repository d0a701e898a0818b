#pragma once
// Device services: opening links, the application identifier, the system language, the
// platform, the operating-system description, the screen sleep timeout and screenshots.
// Main thread, except the platform and OS queries, which any thread may make.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/runtime_platform.h"
#include "engine/device/system_language.h"

namespace eng {

// A screenshot to save once the frame is drawn: a PNG at `path`, `multiply` times the screen's
// size in each direction (at least 1).
struct ScreenshotRequest {
  std::string path;
  int multiply = 1;
};

struct Device {
  // Screen sleep timeouts, in seconds when positive.
  static constexpr int NEVER_SLEEP = -1;
  static constexpr int SYSTEM_SETTING = -2;

  // Hands a link to the system's handler (a browser, a mail program) without any shell. Only
  // http, https, market and mailto links are opened; empty links, control characters, blanks
  // and other schemes are refused with a log line. Headless nothing is launched. True when the
  // link was accepted.
  static bool OpenURL(std::string_view _url);
  // The last link accepted by OpenURL (empty before the first).
  static const std::string& LastOpenedUrl();
  // Off: accepted links are remembered and logged but handed to no program, also with a window
  // (a scripted player taps store and promotion links; the desktop it runs on keeps its browser
  // shut). On by default.
  static void SetLaunchLinks(bool _launch);
  static bool LaunchLinks();

  // The identifier of the game in the stores, "com.lumo.ricochet" unless set. An identifier
  // that is not dotted letters, digits and underscores is refused (it goes into store links).
  static std::string ApplicationIdentifier();
  static bool SetApplicationIdentifier(std::string_view _identifier);

  // The language of the device: the first preferred locale of the system, unless overridden.
  static SystemLanguage Language();
  // "auto" (the system's), "ru" or "en"; anything else is refused with a log line and leaves the
  // language automatic. The command line's --language comes here.
  static bool SetLanguageOverride(std::string_view _language);

  // The running platform; tests may pretend to be another (nullopt: the real one).
  static RuntimePlatform Platform();
  static std::string_view PlatformName() { return eng::PlatformName(Platform()); }
  static void OverridePlatform(std::optional<RuntimePlatform> _platform);

  // A description of the operating system, e.g. "Linux 6.1.0-18-amd64 x86_64" on the desktop,
  // "Android OS 8.1.0 / API-27 (...)" on a phone. Tests may set another (empty: the real one).
  static std::string OperatingSystem();
  static void OverrideOperatingSystem(std::string _description);
  // The Android API level, read from the description only when the platform is Android: the
  // digits after "API-". 0 elsewhere, or when the description holds none; a desktop kernel
  // version such as "5.15.0-27-generic" is never taken for one.
  static int AndroidApiLevel();

  // Seconds of inactivity before the screen sleeps, or NEVER_SLEEP / SYSTEM_SETTING. The game
  // keeps the screen awake by default; other positive values fall back to the system's setting
  // on the desktop. Applied to the window as soon as one exists.
  static void SetSleepTimeout(int _seconds);
  static int SleepTimeout();

  // Asks the renderer to save the current picture as a PNG. Where a relative path goes is the
  // renderer's choice (the app's puts it in the data directory's screenshots folder). False when
  // nothing renders (headless) or the path is empty: no file is written.
  static bool CaptureScreenshot(std::string _path, int _multiply = 1);
  // The renderer takes requests here; an empty function removes it.
  static void SetScreenshotHandler(std::function<void(const ScreenshotRequest&)> _handler);
  // The last request made (tests).
  static const std::optional<ScreenshotRequest>& LastScreenshotRequest();

  // Back to the defaults (tests): identifier, language, platform, description, sleep timeout,
  // last link, launching links and screenshot. The screenshot handler stays.
  static void ResetSettings();
};

}  // namespace eng
