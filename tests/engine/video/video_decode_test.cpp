// Reading clips: the committed clips decode whole, with their length and real pictures; damaged,
// foreign and missing files are refused or cut short clearly; the encoder's pictures come back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/video_encoder/video_encoder.h"
#include "engine/video/video_reader.h"
#include "engine/video/video_fixture.h"

namespace {
using videotest::CommittedClip;
using videotest::VideoFiles;

// Every picture of a file, in order, and why reading stopped ("" at a clean end).
struct Decoded {
  std::vector<eng::VideoFrame> frames;
  std::string stop;
};
// A file that cannot be opened gives no frames, with the reason from Open in stop. Otherwise Next
// fills the same frame again and again until it returns false, and stop holds what that call left
// there, so callers look at frames and stop together to tell the cases apart.
Decoded DecodeAll(const std::string& _path) {
  Decoded d;
  std::string why;
  auto reader = eng::VideoReader::Open(_path, why);
  if (!reader) {
    d.stop = why;
    return d;
  }
  // One frame is reused for all reads; push_back copies it, so the stored pictures do not share
  // it.
  eng::VideoFrame f;
  while (reader->Next(f, d.stop)) d.frames.push_back(f);
  return d;
}

// Spread of the pixels' brightness: 0 for a blank picture.
double Spread(const eng::VideoFrame& _f) {
  // Standard deviation, from the mean of the squares less the square of the mean. With half the
  // pixels at 0 and half at 20 the mean is 10 and the mean square 200, so the spread is sqrt(200 -
  // 100) = 10, just too little for a test that asks for more than 10.
  double sum = 0, sq = 0;
  const size_t n = _f.rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    const double y = (_f.rgba[i * 4] + _f.rgba[i * 4 + 1] + _f.rgba[i * 4 + 2]) / 3.0;
    sum += y;
    sq += y * y;
  }
  // Rounding can leave a tiny negative variance on an even picture; without the max, sqrt would
  // return NaN.
  return std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
}

TEST_F(VideoFiles, EveryCommittedClipDecodesWholeWithItsLengthAndRealPictures) {
  for (const char* name : {"ricochet_first_shot", "ricochet_strike", "ricochet_next_arena"}) {
    SCOPED_TRACE(name);
    auto clip = eng::VideoClip::Open(CommittedClip(name));
    ASSERT_TRUE(clip->Readable()) << clip->Error();
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->Width(), 240);
    EXPECT_EQ(clip->Height(), 320);
    EXPECT_NEAR(clip->FrameRate(), 30.0, 1e-6);
    EXPECT_NEAR(clip->Length(), clip->FrameCount() / 30.0, 1e-3);
    Decoded d = DecodeAll(clip->Path());
    EXPECT_EQ(d.stop, "");
    EXPECT_EQ(static_cast<long long>(d.frames.size()), clip->FrameCount());
    EXPECT_GE(d.frames.size(), 89u);
    // WebM times are whole milliseconds, so neighbours lie 33 or 34 ms apart; both are within 1 ms
    // of 33.33.
    for (size_t i = 1; i < d.frames.size(); ++i)
      ASSERT_NEAR(d.frames[i].time - d.frames[i - 1].time, 1.0 / 30.0, 1e-3) << "frame " << i;
    EXPECT_NEAR(d.frames.front().time, 0.0, 1e-6);
    const eng::VideoFrame& middle = d.frames[d.frames.size() / 2];
    EXPECT_EQ(middle.rgba.size(), 240u * 320u * 4u);
    EXPECT_GT(Spread(middle), 10.0) << "a picture of the game, not a blank";
    EXPECT_LT(std::filesystem::file_size(clip->Path()), 1u << 20) << "clips stay under a megabyte";
  }
}

TEST_F(VideoFiles, ATruncatedFileGivesItsFirstPicturesThenStops) {
  const std::string path = Truncated(0.4);
  Decoded d = DecodeAll(path);
  EXPECT_GT(d.frames.size(), 0u) << "what arrived still plays";
  EXPECT_LT(d.frames.size(), 89u);
}

// A clip object comes back even when the file is refused, and the test asks it for the error. An
// empty why in a row only requires that some error is given.
TEST_F(VideoFiles, ForeignMissingAndEmptyFilesGiveAClipOfLengthZeroAndAWarning) {
  const std::string empty = (dir / "empty.webm").string();
  std::ofstream(empty).close();
  struct Case {
    std::string path;
    std::string why;
  };
  for (const Case& c : {Case{TextFile(), ""}, Case{(dir / "missing.webm").string(), "no such file"}, Case{empty, ""}}) {
    SCOPED_TRACE(c.path);
    eng::LogCapture log;
    auto clip = eng::VideoClip::Open(c.path);
    EXPECT_FALSE(clip->Readable());
    EXPECT_EQ(clip->Length(), 0.0);
    EXPECT_FALSE(clip->Error().empty());
    if (!c.why.empty()) {
      EXPECT_EQ(clip->Error(), c.why);
    }
    EXPECT_TRUE(log.Contains("VIDEO: cannot read clip " + c.path));
  }
}

TEST_F(VideoFiles, EncodedPicturesComeBackCloseToTheirColours) {
  eng::VideoEncoderSettings s;
  s.width = 64;
  s.height = 48;
  s.quality = 10;
  const std::string path = (dir / "colours.webm").string();
  std::string why;
  auto encoder = eng::VideoEncoder::Create(path, s, why);
  ASSERT_TRUE(encoder) << why;
  std::vector<uint8_t> rgba(64 * 48 * 4);
  for (int f = 0; f < 12; ++f) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      // i / 4 is the pixel and / 64 its row: i = 6144 is pixel 1536, row 24, the first blue one.
      const bool top = i / 4 / 64 < 24;  // top half orange, bottom half blue
      rgba[i] = top ? 240 : 40, rgba[i + 1] = top ? 140 : 90, rgba[i + 2] = top ? 30 : 200, rgba[i + 3] = 255;
    }
    ASSERT_TRUE(encoder->AddFrame(rgba, why)) << why;
  }
  ASSERT_TRUE(encoder->Finish(why)) << why;
  Decoded d = DecodeAll(path);
  ASSERT_EQ(d.frames.size(), 12u);
  const eng::VideoFrame& f = d.frames[6];
  // Both samples sit in column 32, in rows 10 and 40, well away from the edge at row 24 where
  // lossy coding may blend the two colours. The offset here is (640 + 32) * 4 = 2688.
  const uint8_t* top = &f.rgba[(10 * 64 + 32) * 4];
  const uint8_t* bottom = &f.rgba[(40 * 64 + 32) * 4];
  EXPECT_NEAR(top[0], 240, 12);
  EXPECT_NEAR(top[2], 30, 12);
  EXPECT_NEAR(bottom[0], 40, 12);
  EXPECT_NEAR(bottom[2], 200, 12);
  EXPECT_NEAR(eng::VideoClip::Open(path)->Length(), 12.0 / 30.0, 0.05);
}

TEST_F(VideoFiles, TheEncoderRefusesSizesFourTwoZeroCannotHold) {
  // 4:2:0 halves the colour planes both ways, so an odd width or height does not divide. 0 and
  // 8192 are even and must be refused for their size alone.
  for (auto [w, h] : {std::pair{241, 320}, std::pair{240, 321}, std::pair{0, 320}, std::pair{8192, 320}}) {
    eng::VideoEncoderSettings s;
    s.width = w;
    s.height = h;
    std::string why;
    EXPECT_EQ(eng::VideoEncoder::Create((dir / "odd.webm").string(), s, why), nullptr) << w << "x" << h;
    EXPECT_THAT(why, ::testing::HasSubstr("refused"));
  }
}

}  // namespace
