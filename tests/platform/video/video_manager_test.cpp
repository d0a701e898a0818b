// The cross-promotion panel: clips in order for their own lengths, the last wrapping to the
// first, clips that cannot play passed over, and the tap's event and link.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "platform/analytics.h"
#include "platform/video/video_manager.h"
#include "platform/game_analytics_fixture.h"

namespace {

// Each test builds a promotion panel with AddPanel, steps frames, and reads the manager's
// currentIndex, showingTime and timer directly. Taps go through the button's onClick or straight
// to ButtonLink, and their effect is read back from the last opened URL and the lines of
// analytics.jsonl. Clips are opened by bare name from the RICOCHET_ASSETS directory, or from the
// compiled-in source path when that variable is unset or empty.
std::shared_ptr<const eng::VideoClip> Clip(const std::string& _name) {
  const char* env = std::getenv("RICOCHET_ASSETS");
  return eng::VideoClip::Open(std::string(env && *env ? env : RICOCHET_SOURCE_ASSETS) + "/Resources/Videos/" + _name +
                              ".webm");
}

class VideoManagerTest : public GameAnalyticsFixture {
 protected:
  void TearDown() override {
    eng::Device::ResetSettings();
    GameAnalyticsFixture::TearDown();
  }
  // Links are numbered from 1 while currentIndex counts from 0, so clip index 1 opens ".../game2".
  // The videos are filled in after the component is added but with the BuildScope still open, and
  // the button is kept for tests that tap it.
  platform::VideoManager* AddPanel(std::vector<std::shared_ptr<const eng::VideoClip>> _clips) {
    eng::BuildScope scope;
    eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    eng::GameObject* go = eng::GameObject::Create("Promo");
    go->AddComponent<eng::Image>();
    go->AddComponent<eng::VideoPlayer>();
    button = go->AddComponent<eng::Button>();
    auto* manager = go->AddComponent<platform::VideoManager>();
    int n = 0;
    for (auto& c : _clips) {
      ++n;
      manager->videos.push_back({c, "https://example.org/game" + std::to_string(n), "https://example.org/ios"});
    }
    return manager;
  }
  // Frames until the panel moves off clip `_from` (at most `_limit`); -1 when it never does.
  int FramesUntilNext(platform::VideoManager* _m, int _limit) {
    // A move shows only as a changed index, so a panel that wraps onto the same clip counts as
    // never moving.
    const int from = _m->currentIndex;
    for (int i = 1; i <= _limit; ++i) {
      Step();
      if (_m->currentIndex != from) return i;
    }
    return -1;
  }
  eng::Button* button = nullptr;
};

TEST_F(VideoManagerTest, EachClipShowsForItsLengthAndTheLastWrapsToTheFirst) {
  platform::VideoManager* m = AddPanel({Clip("ricochet_first_shot"), Clip("ricochet_strike"), Clip("ricochet_next_arena")});
  Step();
  ASSERT_EQ(m->currentIndex, 0);
  const float length = m->showingTime;
  EXPECT_NEAR(length, 91.0f / 30.0f, 1e-3f);
  const int frames = FramesUntilNext(m, 400);
  // 91/30 s is about 3.033 s, or 182 frames at 60 a second. The tolerance of one leaves room for
  // rounding up and for the frame stepped before counting began.
  EXPECT_NEAR(frames, std::ceil(length * 60.0f), 1.0) << "one clip's length at 60 frames a second";
  EXPECT_EQ(m->currentIndex, 1);
  // Exactly zero holds because the helper returns on the very frame the index changed, before more
  // time is added.
  EXPECT_EQ(m->timer, 0.0f);
  ASSERT_GT(FramesUntilNext(m, 400), 0);
  EXPECT_EQ(m->currentIndex, 2);
  ASSERT_GT(FramesUntilNext(m, 400), 0);
  EXPECT_EQ(m->currentIndex, 0) << "after the last clip, the first";
  EXPECT_EQ(m->videoPlayer->Clip()->Name(), "ricochet_first_shot");
}

TEST_F(VideoManagerTest, AClipThatCannotPlayIsPassedOver) {
  // The unplayable clip sits in the middle: the first ShowNext must go from 0 to 2, and the second
  // wraps from 2 to 0.
  platform::VideoManager* m = AddPanel({Clip("ricochet_strike"), Clip("missing"), Clip("ricochet_first_shot")});
  Step();
  m->ShowNext();
  EXPECT_EQ(m->currentIndex, 2);
  m->ShowNext();
  EXPECT_EQ(m->currentIndex, 0);
}

TEST_F(VideoManagerTest, WithNoPlayableClipThePanelKeepsItsStillAndStaysTappable) {
  platform::VideoManager* m = AddPanel({Clip("missing"), Clip("also_missing")});
  // 300 frames give a zero-length clip ample chance to be swapped again and again.
  Step(300);
  EXPECT_EQ(m->currentIndex, 0) << "not replaced every frame";
  EXPECT_EQ(m->showingTime, 0.0f);
  button->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://example.org/game1");
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The clip keeps the name it was opened with even though it cannot play, so the event still says
  // which advert was tapped.
  EXPECT_NE(lines[0].find(R"("event": "ClickThroughOnOurAd", "parameters": [{"name": "Name", "value": "missing"}])"),
            std::string::npos)
      << lines[0];
}

TEST_F(VideoManagerTest, ATapSendsTheCurrentClipsNameAndOpensItsAndroidLink) {
  platform::VideoManager* m = AddPanel({Clip("ricochet_first_shot"), Clip("ricochet_strike")});
  Step();
  m->ShowNext();
  button->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://example.org/game2");
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"({"name": "Name", "value": "ricochet_strike"})"), std::string::npos) << lines[0];
}

TEST_F(VideoManagerTest, AClipWithoutAnAssetSendsAnEmptyName) {
  // One entry with a null clip, not an empty list: the tap still has an entry to report.
  platform::VideoManager* m = AddPanel({nullptr});
  Step();
  m->ButtonLink();
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"({"name": "Name", "value": ""})"), std::string::npos) << lines[0];
}

TEST_F(VideoManagerTest, AnEmptyListIsReportedAndTapsDoNothing) {
  // Capturing starts before the panel is built, so a report made during start-up is caught too.
  eng::LogCapture log;
  platform::VideoManager* m = AddPanel({});
  Step(3);
  m->ButtonLink();
  m->ShowNext();
  EXPECT_TRUE(log.Contains("VIDEO: promotion panel 'Promo' has no clips"));
  EXPECT_TRUE(Lines("analytics.jsonl").empty());
}

}  // namespace
