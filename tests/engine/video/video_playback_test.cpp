// Playing clips: the decoder thread and its bounded queue, looping, and the player component that
// puts the due picture on a UI image, keeping the image's still when there is nothing to show.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_fixture.h"
#include "engine/video/video_player.h"

namespace {
using namespace std::chrono_literals;
using videotest::CommittedClip;
using videotest::VideoFiles;

// A frame with only its time set, enough for the queue, which is tested here on times alone.
eng::VideoFrame FrameAt(double _time) {
  eng::VideoFrame f;
  f.time = _time;
  return f;
}

TEST(VideoFrameQueue, TheConsumerTakesTheNewestDueFrameAndCountsTheRestDropped) {
  eng::VideoFrameQueue queue(4);
  for (double t : {0.0, 0.1, 0.2, 0.3}) ASSERT_TRUE(queue.Push(FrameAt(t)));
  int dropped = 0;
  EXPECT_FALSE(queue.TakeDue(-0.5, dropped).has_value());
  // At 0.25 the frames at 0.0, 0.1 and 0.2 are due: the newest is returned, the two before it
  // count as dropped, and 0.3 stays queued.
  auto f = queue.TakeDue(0.25, dropped);
  ASSERT_TRUE(f.has_value());
  EXPECT_DOUBLE_EQ(f->time, 0.2);
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(queue.Size(), 1u);
  // Times were pushed in rising order, so with 0.3 queued nothing newer can still become due at
  // 0.25 and the answer is known at once. For 0.35 the next frame might yet be due, so the wait
  // runs out.
  EXPECT_TRUE(queue.WaitUntilKnown(0.25, 0ms)) << "a later frame is queued";
  EXPECT_FALSE(queue.WaitUntilKnown(0.35, 5ms)) << "the due frame is not there yet";
  queue.Close();
  EXPECT_FALSE(queue.Push(FrameAt(0.4))) << "closed: the producer gives up";
}

TEST_F(VideoFiles, AStalledConsumerHoldsTheDecoderAtTheQueuesSize) {
  auto clip = eng::VideoClip::Open(CommittedClip());
  eng::VideoDecoder decoder(clip, true, 3);
  // Polls for about a second at least before giving up, so a slow machine gets time to fill the
  // queue and a fast one moves on early.
  for (int i = 0; i < 200 && decoder.Queue().Size() < 3; ++i) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);  // a consumer asleep for several frames
  EXPECT_EQ(decoder.Queue().Size(), 3u);
  EXPECT_LE(decoder.FramesDecoded(), 4) << "one picture at most waits outside the queue";
  int dropped = 0;
  auto newest = decoder.Queue().TakeDue(100.0, dropped);
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(dropped, 2) << "the ones slept through are dropped, not shown late";
  for (int i = 0; i < 200 && decoder.FramesDecoded() < 6; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_GE(decoder.FramesDecoded(), 6) << "the decoder goes on once there is room";
}

TEST_F(VideoFiles, ALoopingDecoderKeepsTheTimesGrowingPastTheEnd) {
  auto clip = eng::VideoClip::Open(CommittedClip());
  eng::VideoDecoder decoder(clip, true, 4);
  double last = -1.0;
  int taken = 0;
  const double step = 1.0 / 30.0;
  // Half a picture of slack: WebM keeps times in whole milliseconds.
  for (double t = 0.5 * step; t < clip->Length() * 1.5; t += step) {
    // Waiting first keeps the result independent of decoding speed: without it a late frame could
    // be missed on this step and counted as dropped on the next.
    ASSERT_TRUE(decoder.Queue().WaitUntilKnown(t, 2000ms));
    int dropped = 0;
    if (auto f = decoder.Queue().TakeDue(t, dropped)) {
      EXPECT_EQ(dropped, 0) << "a consumer keeping pace drops nothing";
      EXPECT_GT(f->time, last);
      last = f->time;
      ++taken;
    }
  }
  EXPECT_GT(last, clip->Length()) << "the second pass continues the clock";
  // A clip of at least 89 pictures lasts 2.97 s or more; one and a half passes are then about 4.45
  // s, or 133 steps, which leaves some room above 120.
  EXPECT_GT(taken, 120);
}

TEST_F(VideoFiles, ATruncatedFileIsPlayedAsFarAsItGoes) {
  auto clip = eng::VideoClip::Open(Truncated(0.4));
  ASSERT_TRUE(clip->Readable());
  EXPECT_LT(clip->Length(), 2.0) << "the length of what is there, not what the header promised";
  eng::VideoDecoder decoder(clip, false, 4);
  int dropped = 0;
  for (int i = 0; i < 400 && !decoder.Queue().Ended(); ++i) {
    // Emptying the queue on each round lets the decoder run to the end of the file; with nobody
    // taking frames it would be held once the four places were full.
    decoder.Queue().TakeDue(1e9, dropped);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(decoder.Queue().Ended());
}

// Runs a player in a world stepped by hand, with an image that starts on a known still. The
// frame-exact switch is static, so it outlives the test unless TearDown turns it off again.
class VideoPlayerTest : public VideoFiles {
 protected:
  void SetUp() override {
    VideoFiles::SetUp();
    eng::VideoPlayer::SetFrameExact(true);
  }
  void TearDown() override {
    eng::VideoPlayer::SetFrameExact(false);
    VideoFiles::TearDown();
  }
  eng::VideoPlayer* AddPlayer(std::shared_ptr<const eng::VideoClip> _clip) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Panel");
    image = go->AddComponent<eng::Image>();
    image->sprite = &still;
    auto* player = go->AddComponent<eng::VideoPlayer>();
    player->SetClip(std::move(_clip));
    return player;
  }
  // Each step is 1/60 s, half the time of a picture at 30 per second.
  void Step(int _frames) {
    for (int i = 0; i < _frames; ++i) world.Step(1.0f / 60.0f);
  }
  eng::World world;
  eng::Sprite still;
  eng::Image* image = nullptr;
};

TEST_F(VideoPlayerTest, TheDuePictureReplacesTheStillAndTheStillComesBackWithTheClip) {
  eng::VideoPlayer* player = AddPlayer(eng::VideoClip::Open(CommittedClip()));
  EXPECT_NEAR(player->Length(), 3.0, 0.1);
  Step(1);
  ASSERT_TRUE(player->HasPicture());
  ASSERT_NE(image->sprite, &still);
  EXPECT_EQ(image->sprite->texture, player->Texture());
  EXPECT_EQ(player->Texture()->width, 240);
  Step(59);
  EXPECT_NEAR(player->time, 1.0, 1e-3);
  // The sum is checked because a picture that is skipped moves from one count to the other without
  // changing the total.
  EXPECT_EQ(player->framesShown + player->framesDropped, 31) << "the pictures at 0, 1/30, ... 30/30 s";
  player->SetClip(nullptr);
  EXPECT_EQ(image->sprite, &still);
}

TEST_F(VideoPlayerTest, AnUnreadableClipLeavesTheStillAndCostsNoThread) {
  eng::VideoPlayer* player = AddPlayer(eng::VideoClip::Open(TextFile()));
  Step(30);
  EXPECT_FALSE(player->HasPicture());
  EXPECT_EQ(image->sprite, &still);
  EXPECT_EQ(player->Length(), 0.0);
}

TEST_F(VideoPlayerTest, DestroyingThePlayerGivesTheImageItsStillBack) {
  eng::VideoPlayer* player = AddPlayer(eng::VideoClip::Open(CommittedClip()));
  Step(2);
  ASSERT_NE(image->sprite, &still);
  // Only the component is destroyed; its GameObject and the Image stay, so the sprite can still be
  // read after the step.
  eng::Destroy(player);
  Step(1);
  EXPECT_EQ(image->sprite, &still) << "no pointer into a freed player";
}

TEST_F(VideoPlayerTest, ARunThatDrawsNothingPlaysTheClipOnItsStill) {
  eng::VideoPlayer::DecodePictures(false);
  eng::VideoPlayer* player = AddPlayer(eng::VideoClip::Open(CommittedClip()));
  Step(30);
  // This switch is static too and TearDown does not reset it, so it goes back before the checks.
  eng::VideoPlayer::DecodePictures(true);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Length(), 3.0, 0.1) << "the panel still times its clips";
  EXPECT_FALSE(player->HasPicture());
  EXPECT_EQ(image->sprite, &still);
}

}  // namespace
