#include "engine/audio/mix_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace {
using eng::MixLimiter;
namespace synth = eng::synth;

std::vector<float> Stereo(const synth::Signal& _mono) {
  std::vector<float> out(_mono.size() * 2);
  for (size_t i = 0; i < _mono.size(); ++i) out[2 * i] = out[2 * i + 1] = _mono[i];
  return out;
}

// Runs the limiter over `_stereo` in blocks of `_block` frames, then flushes its look-ahead.
std::vector<float> Limit(std::vector<float> _stereo, size_t _block) {
  _stereo.resize(_stereo.size() + 2 * MixLimiter::LOOKAHEAD_FRAMES, 0.0f);
  MixLimiter limiter;
  size_t frames = _stereo.size() / 2;
  for (size_t at = 0; at < frames; at += _block) limiter.Process(_stereo.data() + 2 * at, std::min(_block, frames - at));
  return std::vector<float>(_stereo.begin() + 2 * MixLimiter::LOOKAHEAD_FRAMES, _stereo.end());
}

synth::Signal Chord(float _peakEach, int _voices) {
  synth::Signal mix;
  for (int v = 0; v < _voices; ++v) {
    synth::Signal tone = synth::Tone(synth::Waveform::SAW, 110.0f * static_cast<float>(v + 2), 0.5f, _peakEach);
    synth::MixAt(mix, tone, 0.013f * static_cast<float>(v));
  }
  return mix;
}

TEST(MixLimiter, ASoundBelowTheThresholdPassesUnchangedInAnyBlockSize) {
  synth::Signal tone = synth::Tone(synth::Waveform::SINE, 440.0f, 0.3f, synth::DbToAmplitude(-3.2f));
  std::vector<float> in = Stereo(tone);
  for (size_t block : {1u, 7u, 1024u}) {
    std::vector<float> out = Limit(in, block);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(out, in) << "block " << block;
  }
}

class MixLimiterOverload : public ::testing::TestWithParam<int> {};

// Three to six loud sounds over each other go far past full scale; what comes out stays under
// the threshold, in blocks as the device hands them over.
TEST_P(MixLimiterOverload, OverlappingSoundsNeverReachFullScale) {
  synth::Signal mix = Chord(0.7f, GetParam());
  ASSERT_GT(synth::Peak(mix), 1.5f);
  std::vector<float> out = Limit(Stereo(mix), 1024);
  EXPECT_LE(synth::Peak(out.data(), out.size()), MixLimiter::THRESHOLD + 1e-6f);
  // Limited, not silenced: the loud part stays loud.
  EXPECT_GT(synth::Rms(out.data(), out.size()), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Voices, MixLimiterOverload, ::testing::Values(3, 4, 6));

TEST(MixLimiter, TheGainComesBackAfterALoudMoment) {
  synth::Signal burst = Chord(0.8f, 4);
  burst.resize(synth::SampleCount(0.2f));
  synth::Signal quiet = synth::Tone(synth::Waveform::SINE, 440.0f, 0.6f, 0.3f);
  synth::Signal both = synth::Concat(burst, quiet);
  std::vector<float> in = Stereo(both);
  std::vector<float> out = Limit(in, 512);
  // Straight after the burst the quiet tone is still held down; half a second later it is back.
  size_t justAfter = 2 * (burst.size() + 200), later = 2 * (burst.size() + synth::SampleCount(0.45f));
  float gainJustAfter = synth::Peak(out.data() + justAfter, 400) / synth::Peak(in.data() + justAfter, 400);
  float gainLater = synth::Peak(out.data() + later, 4000) / synth::Peak(in.data() + later, 4000);
  EXPECT_LT(gainJustAfter, 0.9f);
  EXPECT_FLOAT_EQ(gainLater, 1.0f);
}

TEST(MixLimiter, OneLoudChannelLimitsBothSoTheImageHolds) {
  std::vector<float> in(2 * 4000, 0.0f);
  for (size_t i = 0; i < 4000; ++i) {
    in[2 * i] = 1.6f * std::sin(static_cast<float>(i) * 0.05f);
    in[2 * i + 1] = 0.4f * std::sin(static_cast<float>(i) * 0.05f);
  }
  std::vector<float> out = Limit(in, 256);
  for (size_t i = 1000; i < 3000; ++i) {
    if (std::fabs(in[2 * i]) > 0.1f) {
      EXPECT_NEAR(out[2 * i] / in[2 * i], out[2 * i + 1] / in[2 * i + 1], 1e-4f);
    }
  }
}

}  // namespace
