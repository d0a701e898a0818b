/*
 * Checks which links eng::Device::OpenURL accepts and what each call leaves behind. One
 * parameterised body runs over a table of links, comparing the return value, the remembered URL
 * and, for refusals, the log; a separate test covers the launching switch. Both use static Device
 * state that outlives a test, so each starts from ResetSettings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace {
struct UrlCase {
  std::string url;
  bool accepted;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  // A refused case expects an empty LastOpenedUrl, so a link remembered from an earlier accepted
  // case must be cleared first.
  void SetUp() override { eng::Device::ResetSettings(); }
};
}  // namespace

// Headless (no SDL video here) an accepted link is recorded but nothing is launched.
TEST_P(OpenUrlTest, OnlyWellFormedLinksOfKnownSchemesAreOpened) {
  const UrlCase& c = GetParam();
  eng::LogCapture log;
  EXPECT_EQ(eng::Device::OpenURL(c.url), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(eng::Device::LastOpenedUrl(), c.url);
  } else {
    EXPECT_EQ(eng::Device::LastOpenedUrl(), "");
    EXPECT_TRUE(log.Contains("DEVICE: not opening"));
  }
}

// The NUL case passes its length, 22 (20 characters of URL, the NUL and the x), because a bare
// literal would stop at the NUL and leave a well-formed link. The last link is 5008 characters
// long.
INSTANTIATE_TEST_SUITE_P(
    Links, OpenUrlTest,
    ::testing::Values(UrlCase{"market://details?id=com.lumo.ricochet", true},
                      UrlCase{"https://example.com/privacy", true},
                      UrlCase{"HTTP://example.com", true},
                      UrlCase{"mailto:team@example.com", true},
                      UrlCase{"", false},
                      UrlCase{"example.com", false},
                      UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false},
                      UrlCase{"-h", false},
                      UrlCase{"--help https://example.com", false},
                      UrlCase{"https://example.com/a\nb", false},
                      UrlCase{std::string("https://example.com/\0x", 22), false},
                      UrlCase{"https:///path-only", false},
                      UrlCase{"https:example.com", false},
                      UrlCase{"mailto:", false},
                      UrlCase{"https://" + std::string(5000, 'a'), false}));

// Launching off (a scripted player) stops an accepted link before any window or handler is asked:
// it is only remembered and logged.
TEST(OpenUrlLaunching, AcceptedLinksGoNowhereWhileLaunchingIsOff) {
  eng::Device::ResetSettings();
  EXPECT_TRUE(eng::Device::LaunchLinks()) << "links launch by default";
  eng::Device::SetLaunchLinks(false);
  eng::LogCapture log;
  EXPECT_TRUE(eng::Device::OpenURL("https://example.com/more-games"));
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://example.com/more-games");
  EXPECT_TRUE(log.Contains("launching links is off: not launching https://example.com/more-games"));
  EXPECT_FALSE(eng::Device::OpenURL("file:///etc/passwd")) << "a refused link stays refused";
  // Launching is still off here, so the check after it shows the reset restoring the default;
  // later tests also get the switch back on.
  eng::Device::ResetSettings();
  EXPECT_TRUE(eng::Device::LaunchLinks()) << "a reset turns launching back on";
}
