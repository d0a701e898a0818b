// The --ads text: what it accepts and the one-line errors for what it does not.
#include <gtest/gtest.h>

#include "sdk/mediation/network_settings.h"

namespace {
using namespace sdk::mediation;

TEST(NetworkSettings, AcceptedTexts) {
  auto off = ParseNetworkSettings("off");
  ASSERT_TRUE(off.settings);
  EXPECT_FALSE(off.settings->enabled);

  // Sets all six keys in one text, so a value stored in the wrong field shows up in the checks
  // below.
  auto all = ParseNetworkSettings("fill=0.5,load=2,fail-display=0.2,reward=after-hidden,banner=fail,seed=42");
  ASSERT_TRUE(all.settings) << all.error;
  EXPECT_TRUE(all.settings->enabled);
  EXPECT_DOUBLE_EQ(all.settings->fill, 0.5);
  EXPECT_DOUBLE_EQ(all.settings->loadSeconds, 2.0);
  EXPECT_DOUBLE_EQ(all.settings->failDisplay, 0.2);
  EXPECT_EQ(all.settings->reward, RewardTiming::AFTER_HIDDEN);
  EXPECT_EQ(all.settings->banner, BannerMode::FAIL);
  EXPECT_EQ(all.settings->seed, 42u);
  EXPECT_TRUE(all.settings->seedGiven);

  // Both ends of the 0 to 1 range are accepted, and so is a load of 0. With no seed in the text,
  // seedGiven stays false, which tells a missing seed from a chosen one.
  auto edges = ParseNetworkSettings("fill=0,fail-display=1,load=0,reward=never,banner=off");
  ASSERT_TRUE(edges.settings) << edges.error;
  EXPECT_DOUBLE_EQ(edges.settings->fill, 0.0);
  EXPECT_FALSE(edges.settings->seedGiven);
}

TEST(NetworkSettings, RejectedTextsNameTheirFault) {
  struct Case {
    const char* text;
    const char* fragment;  // the error names this
  };
  // NaN compares false with every bound, so a check written as "below 0 or above 1" would let it
  // through. "1s" starts with a valid number but has text left over. A trailing comma leaves an
  // empty last item, reported differently from a wholly empty text, and "off" is accepted only
  // when it stands alone.
  const Case cases[] = {
      {"nonsense", "'nonsense' is not key=value"},
      {"", "expected 'off'"},
      {"colour=red", "unknown key 'colour'"},
      {"fill=1.5", "fill=1.5"},
      {"fill=-0.1", "fill=-0.1"},
      {"fill=nan", "fill=nan"},
      {"fail-display=inf", "fail-display=inf"},
      {"load=-1", "load=-1"},
      {"load=601", "load=601"},
      {"load=infinity", "load=infinity"},
      {"load=1s", "load=1s"},
      {"reward=later", "reward=later"},
      {"banner=maybe", "banner=maybe"},
      {"seed=-3", "seed=-3"},
      {"seed=1.5", "seed=1.5"},
      {"fill=1,fill=0", "'fill' is given twice"},
      {"fill=1,", "'' is not key=value"},
      {"=1", "'=1' is not key=value"},
      {"off,fill=1", "'off' is not key=value"},
      {"fill=", "fill=: expected"},
  };
  for (const Case& c : cases) {
    ParsedSettings p = ParseNetworkSettings(c.text);
    EXPECT_FALSE(p.settings) << c.text;
    // The fragment may appear anywhere in the message, so the wording around it can change without
    // breaking the test.
    EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.text << " -> " << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << c.text;
  }
}

}  // namespace
