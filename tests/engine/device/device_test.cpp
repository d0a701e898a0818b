/*
 * Checks the settings and system facts that Device reports, on a Linux desktop without a window.
 * Device keeps its state in statics, so the fixture resets it around each test. Language falls
 * back from an override to the system locale, while the platform and its description can be
 * replaced to reach Android behaviour. Refused input is checked twice: by the returned false and
 * by what the setting holds afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/device/device.h"

using eng::Device;
using eng::RuntimePlatform;
using eng::SystemLanguage;

namespace {
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::ResetSettings(); }
  void TearDown() override { Device::ResetSettings(); }
  // SDL reads the preferred locales from LANGUAGE, then LANG.
  static void SetSystemLocale(const char* _lang) {
    // LANGUAGE wins over LANG, so a value inherited from the developer's shell would hide the one
    // set here.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    setenv("LANG", _lang, 1);
  }
};

struct LocaleCase {
  const char* locale;
  SystemLanguage language;
};
class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};
}  // namespace

TEST_P(LocaleTest, MapsTheLanguagePartOfALocale) {
  EXPECT_EQ(eng::LanguageForLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Case is ignored, and the language part ends at '_', '-' or '@', so "ru-KZ" and "RU" both give
// Russian. The part must match a whole code: "russian" starts with "ru" but stays unknown, as do
// "C" and the empty string.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", SystemLanguage::RUSSIAN},
                                           LocaleCase{"RU", SystemLanguage::RUSSIAN},
                                           LocaleCase{"ru-KZ", SystemLanguage::RUSSIAN},
                                           LocaleCase{"be_BY", SystemLanguage::BELARUSIAN},
                                           LocaleCase{"kk_KZ", SystemLanguage::KAZAKH},
                                           LocaleCase{"uk_UA.UTF-8", SystemLanguage::UKRAINIAN},
                                           LocaleCase{"en_US", SystemLanguage::ENGLISH},
                                           LocaleCase{"sr@latin", SystemLanguage::SERBO_CROATIAN},
                                           LocaleCase{"C", SystemLanguage::UNKNOWN},
                                           LocaleCase{"", SystemLanguage::UNKNOWN},
                                           LocaleCase{"russian", SystemLanguage::UNKNOWN}));

TEST_F(DeviceTest, LanguageComesFromTheSystemUnlessOverridden) {
  SetSystemLocale("ru_RU.UTF-8");
  EXPECT_EQ(Device::Language(), SystemLanguage::RUSSIAN);
  SetSystemLocale("uk_UA.UTF-8");
  EXPECT_EQ(Device::Language(), SystemLanguage::UKRAINIAN);  // asked afresh each time

  EXPECT_TRUE(Device::SetLanguageOverride("ru"));
  EXPECT_EQ(Device::Language(), SystemLanguage::RUSSIAN);
  // The system is set to Russian while the override becomes English, so the two sources can be
  // told apart.
  SetSystemLocale("ru_RU.UTF-8");
  EXPECT_TRUE(Device::SetLanguageOverride("en"));
  EXPECT_EQ(Device::Language(), SystemLanguage::ENGLISH);

  eng::LogCapture log;
  // A refused language also drops the earlier "en" override, unlike a refused application
  // identifier, which leaves the old value standing.
  EXPECT_FALSE(Device::SetLanguageOverride("de"));
  EXPECT_TRUE(log.Contains("DEVICE: unknown language"));
  EXPECT_EQ(Device::Language(), SystemLanguage::RUSSIAN);  // back to the system's
}

TEST_F(DeviceTest, ApplicationIdentifierIsASettingThatRefusesUnsafeValues) {
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.lumo.ricochet");
  EXPECT_TRUE(Device::SetApplicationIdentifier("com.lumo.ricochet_beta"));
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.lumo.ricochet_beta");
  eng::LogCapture log;
  for (const char* bad : {"", "ricochet", "com..lumo", "com.lumo.", "com.lumo&x=1", "com.lumo/../x"})
    EXPECT_FALSE(Device::SetApplicationIdentifier(bad)) << bad;
  // The refused values cover an empty string, a single part, empty parts in the middle and at the
  // end, and characters with a meaning in a URL or path. None of them replaces the beta identifier
  // set above.
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.lumo.ricochet_beta");
  EXPECT_TRUE(log.Contains("DEVICE: not an application identifier"));
}

TEST_F(DeviceTest, TheDesktopIsNeitherAndroidNorIPhone) {
  EXPECT_NE(Device::Platform(), RuntimePlatform::ANDROID);
  EXPECT_NE(Device::Platform(), RuntimePlatform::IPHONE);
  EXPECT_EQ(Device::PlatformName(), "Linux");
  // rfind with position 0 can only match at the start, so this is a prefix test; the rest depends
  // on the host's kernel.
  EXPECT_EQ(Device::OperatingSystem().rfind("Linux ", 0), 0u) << Device::OperatingSystem();

  Device::OverridePlatform(RuntimePlatform::ANDROID);
  EXPECT_EQ(Device::PlatformName(), "Android");
  // nullopt removes the override, and the real platform shows again.
  Device::OverridePlatform(std::nullopt);
  EXPECT_EQ(Device::PlatformName(), "Linux");
}

TEST_F(DeviceTest, AndroidApiLevelIsReadOnlyFromAnAndroidDescription) {
  struct Case {
    RuntimePlatform platform;
    const char* description;
    int level;
  };
  // The number after "API-" counts, with or without a space before it, and a description lacking
  // it gives 0. The last case has a well-formed "API-27" but still gives 0, because the platform
  // is checked too.
  const Case cases[] = {
      {RuntimePlatform::ANDROID, "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)", 27},
      {RuntimePlatform::ANDROID, "Android OS 9 / API- 28 (PPR1)", 28},
      {RuntimePlatform::ANDROID, "Android OS 9", 0},
      {RuntimePlatform::LINUX, "Linux 5.15.0-27-generic x86_64", 0},  // a kernel build, not an API level
      {RuntimePlatform::LINUX, "Linux 6.1.0 API-27", 0},
  };
  for (const Case& c : cases) {
    // Both overrides are needed, as the level depends on the platform and on the text.
    Device::OverridePlatform(c.platform);
    Device::OverrideOperatingSystem(c.description);
    EXPECT_EQ(Device::AndroidApiLevel(), c.level) << c.description;
  }
}

TEST_F(DeviceTest, SleepTimeoutIsRememberedWithoutAWindow) {
  // Staying awake is the default after a reset.
  EXPECT_EQ(Device::SleepTimeout(), Device::NEVER_SLEEP);
  Device::SetSleepTimeout(Device::SYSTEM_SETTING);
  EXPECT_EQ(Device::SleepTimeout(), Device::SYSTEM_SETTING);
  Device::SetSleepTimeout(Device::NEVER_SLEEP);
  EXPECT_EQ(Device::SleepTimeout(), Device::NEVER_SLEEP);
}

TEST_F(DeviceTest, ScreenshotsGoToTheRendererWhenOneIsThere) {
  eng::LogCapture log;
  // With no handler set, the request fails and is logged.
  EXPECT_FALSE(Device::CaptureScreenshot("shot.png"));
  EXPECT_TRUE(log.Contains("DEVICE: nothing renders"));

  std::optional<eng::ScreenshotRequest> taken;
  // The handler writes to a local by reference, so it has to be removed before this test returns.
  Device::SetScreenshotHandler([&](const eng::ScreenshotRequest& _r) { taken = _r; });
  EXPECT_TRUE(Device::CaptureScreenshot("screenshot123.png", 0));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->path, "screenshot123.png");
  EXPECT_EQ(taken->multiply, 1);  // at least the screen's own size
  EXPECT_FALSE(Device::CaptureScreenshot(""));
  // The refused empty path did not overwrite the last request.
  EXPECT_EQ(Device::LastScreenshotRequest()->path, "screenshot123.png");
  Device::SetScreenshotHandler(nullptr);
}
