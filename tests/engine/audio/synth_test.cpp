/*
 * Checks the synthesis functions by measuring the signals they make. A generator such as Tone,
 * Sweep or Noise returns a signal, a processing step such as a filter, envelope or normaliser
 * changes it in place, and Peak, Rms or EstimateHz reads the result back for comparison with a
 * value known from theory. Since processing overwrites its input, levels needed for a ratio are
 * measured beforehand or on a copy. Groups of similar cases are tables fed to one parameterised
 * test, and the label of each row becomes the test's name.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
using namespace eng::synth;

struct NormaliseCase {
  const char* label;
  // A builder, not a finished signal, so the samples are made when the test runs and not when the
  // suite is registered.
  std::function<Signal()> make;
  float peakDb;
};

class NormalisePeakTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormalisePeakTest, ReachesThePeakAndNoSampleGoesAbove) {
  Signal s = GetParam().make();
  NormalizePeak(s, GetParam().peakDb);
  // Decibels map to amplitude as 10^(dB/20), so -6 dB is about 0.501 and 0 dB is 1.
  float target = DbToAmplitude(GetParam().peakDb);
  EXPECT_NEAR(Peak(s), target, 1e-6f);
  // There is no tolerance here: rounding in the gain may leave the peak a hair below the target
  // but must not lift a sample above it.
  for (float v : s) ASSERT_LE(std::fabs(v), target);
  EXPECT_NEAR(AmplitudeToDb(Peak(s)), GetParam().peakDb, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisePeakTest,
    ::testing::Values(NormaliseCase{"quiet_sine_up", [] { return Tone(Waveform::SINE, 440, 0.2f, 0.1f); }, -1.0f},
                      NormaliseCase{"loud_mix_down",
                                    [] {
                                      return Mix(Tone(Waveform::SAW, 220, 0.2f), Tone(Waveform::SQUARE, 330, 0.2f));
                                    },
                                    -6.0f},
                      NormaliseCase{"pink_noise", [] { return Noise(NoiseColor::PINK, 0.2f, 0.3f, 7); }, -3.0f},
                      NormaliseCase{"single_negative_sample", [] { return Signal{0.0f, -0.25f, 0.1f}; }, 0.0f}),
    [](const auto& _info) { return std::string(_info.param.label); });

TEST(Synth, NormalisingSilenceLeavesItSilent) {
  Signal s = Silence(0.1f);
  // No gain can raise a peak of 0 to the target, and dividing by that peak would fill the signal
  // with infinities or nan.
  NormalizePeak(s, -1.0f);
  EXPECT_EQ(Peak(s), 0.0f);
}

TEST(Synth, AdsrFollowsItsStages) {
  // Attack, decay and release are in seconds; the third value is the sustain level. At 0.2 s the
  // decay is halfway from 1 to 0.5, giving 0.75, and at 0.85 s the release is halfway from 0.5 to
  // 0, giving 0.25. For the 0.3 s sound the stages add up to 0.6 s and are halved, so the attack
  // ends at 0.05 s.
  const Adsr e{0.1f, 0.2f, 0.5f, 0.3f};
  struct Point {
    float t, gain;
  };
  // 1 s sound: attack to 0.1, decay to 0.3, sustain to 0.7, release to 1.0.
  for (Point p : {Point{0.0f, 0.0f}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.2f, 0.75f}, Point{0.3f, 0.5f},
                  Point{0.5f, 0.5f}, Point{0.85f, 0.25f}, Point{1.0f, 0.0f}})
    EXPECT_NEAR(AdsrGain(e, p.t, 1.0f), p.gain, 1e-5f) << "at " << p.t << " s";
  // Stages longer than the sound shrink in proportion: the peak comes at 1/6 of 0.3 s.
  EXPECT_NEAR(AdsrGain(e, 0.05f, 0.3f), 1.0f, 1e-5f);

  // A signal of ones turns into the envelope itself, so samples can be compared with gains
  // directly.
  Signal s(SampleCount(1.0f), 1.0f);
  ApplyAdsr(s, e);
  EXPECT_NEAR(s[SampleCount(0.1f)], 1.0f, 1e-3f);
  EXPECT_NEAR(s[SampleCount(0.5f)], 0.5f, 1e-5f);
  // The last sample lies one sample before 1.0 s, so its gain is tiny but not exactly 0.
  EXPECT_LT(s.back(), 1e-4f);
}

TEST(Synth, ExponentialDecayAndFades) {
  Signal s(SampleCount(1.0f), 1.0f);
  // The 0.25 s is a time constant, not a length: the gain is exp(-t / 0.25), about 0.368 at 0.25 s
  // and 0.135 at 0.5 s.
  ApplyExpDecay(s, 0.25f);
  EXPECT_NEAR(s[SampleCount(0.25f)], std::exp(-1.0f), 1e-3f);
  EXPECT_NEAR(s[SampleCount(0.5f)], std::exp(-2.0f), 1e-3f);

  Signal f = Tone(Waveform::SQUARE, 100, 0.1f);
  FadeEdges(f, 0.01f);
  // Both ends are compared exactly, because the fade must reach 0 on the first and last sample and
  // not merely come close.
  EXPECT_EQ(f.front(), 0.0f);
  EXPECT_EQ(f.back(), 0.0f);
  EXPECT_LT(std::fabs(f[SampleCount(0.005f)]), 0.6f);
}

struct SweepCase {
  const char* label;
  Glide glide;
  float from, to;
  // Keep it at least 0.02 s away from either end of the sweep, as the test measures that far to
  // both sides.
  float at;  // seconds into a 1 s sweep
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, ZeroCrossingsFollowTheGlide) {
  const SweepCase& c = GetParam();
  Signal s = Sweep(Waveform::SINE, c.from, c.to, 1.0f, c.glide);
  // The pitch moves inside the window, but a window centred on the moment averages out to the
  // pitch there. In linear_up_start it runs from 328 to 392 Hz around the expected 360 Hz, where 2
  // % allows 7.2 Hz.
  float measured = EstimateHz(s, c.at - 0.02f, c.at + 0.02f);
  float expected = GlideHz(c.from, c.to, c.at, 1.0f, c.glide);
  EXPECT_NEAR(measured, expected, expected * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepTest,
                         ::testing::Values(SweepCase{"linear_up_start", Glide::LINEAR, 200, 1800, 0.1f},
                                           SweepCase{"linear_up_middle", Glide::LINEAR, 200, 1800, 0.5f},
                                           SweepCase{"linear_down", Glide::LINEAR, 2000, 500, 0.75f},
                                           SweepCase{"exponential_middle_is_geometric_mean", Glide::EXPONENTIAL, 100,
                                                     1600, 0.5f},
                                           SweepCase{"exponential_down", Glide::EXPONENTIAL, 1600, 200, 0.9f}),
                         [](const auto& _info) { return std::string(_info.param.label); });

TEST(Synth, GlideShapes) {
  // An exponential glide is halfway at the geometric mean, sqrt(100 * 1600) = 400, and a linear
  // one at the arithmetic mean, 850. Past the end of the glide the final pitch holds.
  EXPECT_FLOAT_EQ(GlideHz(100, 1600, 0.5f, 1.0f, Glide::EXPONENTIAL), 400.0f);
  EXPECT_FLOAT_EQ(GlideHz(100, 1600, 0.5f, 1.0f, Glide::LINEAR), 850.0f);
  EXPECT_FLOAT_EQ(GlideHz(100, 1600, 2.0f, 1.0f, Glide::LINEAR), 1600.0f);
}

struct WaveCase {
  const char* label;
  Waveform wave;
  // 1/sqrt(2) for a sine, 1 for a square, 1/sqrt(3) for triangle and saw.
  float rms;  // of a unit-amplitude wave
};

class WaveformTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveformTest, PitchAndLevel) {
  Signal s = Tone(GetParam().wave, 441.0f, 1.0f);
  EXPECT_NEAR(EstimateHz(s, 0.1f, 0.9f), 441.0f, 1.0f);
  EXPECT_NEAR(Rms(s), GetParam().rms, 0.02f);
  EXPECT_LE(Peak(s), 1.1f) << "band-limited edges overshoot only a little";
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveformTest,
                         ::testing::Values(WaveCase{"sine", Waveform::SINE, 0.7071f},
                                           WaveCase{"square", Waveform::SQUARE, 1.0f},
                                           WaveCase{"triangle", Waveform::TRIANGLE, 0.5774f},
                                           WaveCase{"saw", Waveform::SAW, 0.5774f}),
                         [](const auto& _info) { return std::string(_info.param.label); });

// A naive saw at 5 kHz folds strong partials back below it; the band-limited one leaves much
// less energy there. Measured as what a 2 kHz low-pass lets through, relative to the whole.
TEST(Synth, HighSawAliasesLittle) {
  // The 9th partial of 5003 Hz is 45027 Hz, which sampled at 44100 Hz folds back to 927 Hz, well
  // under the 2 kHz filter. A true saw has nothing below 5003 Hz, so what remains down there is
  // aliasing.
  Signal saw = Tone(Waveform::SAW, 5003.0f, 0.5f);
  Signal naive(saw.size());
  for (size_t i = 0; i < naive.size(); ++i) {
    double phase = std::fmod(5003.0 * static_cast<double>(i) / SAMPLE_RATE, 1.0);
    naive[i] = static_cast<float>(2.0 * phase - 1.0);
  }
  // Takes the signal by value, so the caller's stays unfiltered; four passes make the cut-off
  // steeper than one would.
  auto below = [](Signal _s) {
    for (int i = 0; i < 4; ++i) LowPass(_s, 2000.0f);
    return Rms(_s);
  };
  EXPECT_LT(below(saw), 0.5f * below(naive));
}

struct FilterCase {
  const char* label;
  bool lowPass;
  float toneHz;
  // Bounds on output level over input level. At the cut-off the usual -3 dB point is about 0.707,
  // hence 0.6 to 0.8 there.
  float minGain, maxGain;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, PassesAndStops) {
  const FilterCase& c = GetParam();
  Signal s = Tone(Waveform::SINE, c.toneHz, 0.5f);
  float before = Rms(s);
  if (c.lowPass)
    LowPass(s, 1000.0f);
  else
    HighPass(s, 1000.0f);
  float gain = Rms(s) / before;
  EXPECT_GE(gain, c.minGain);
  EXPECT_LE(gain, c.maxGain);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterTest,
                         ::testing::Values(FilterCase{"low_pass_keeps_lows", true, 100, 0.95f, 1.01f},
                                           FilterCase{"low_pass_at_cutoff", true, 1000, 0.6f, 0.8f},
                                           FilterCase{"low_pass_cuts_highs", true, 10000, 0.0f, 0.2f},
                                           FilterCase{"high_pass_cuts_lows", false, 50, 0.0f, 0.1f},
                                           FilterCase{"high_pass_at_cutoff", false, 1000, 0.6f, 0.8f},
                                           FilterCase{"high_pass_keeps_highs", false, 10000, 0.95f, 1.01f}),
                         [](const auto& _info) { return std::string(_info.param.label); });

TEST(Synth, NoiseIsSeededAndPinkIsDarker) {
  EXPECT_EQ(Noise(NoiseColor::WHITE, 0.1f, 1.0f, 3), Noise(NoiseColor::WHITE, 0.1f, 1.0f, 3));
  EXPECT_NE(Noise(NoiseColor::WHITE, 0.1f, 1.0f, 3), Noise(NoiseColor::WHITE, 0.1f, 1.0f, 4));
  Signal white = Noise(NoiseColor::WHITE, 0.5f, 0.5f);
  Signal pink = Noise(NoiseColor::PINK, 0.5f, 0.5f);
  // For white noise the amplitude is only an upper bound, while pink noise is scaled so that its
  // peak meets it.
  EXPECT_LE(Peak(white), 0.5f);
  EXPECT_NEAR(Peak(pink), 0.5f, 1e-6f);
  // Dividing by the full level cancels the overall loudness, so the two colours can be compared by
  // spectrum alone.
  auto lowShare = [](Signal _s) {
    float all = Rms(_s);
    LowPass(_s, 200.0f);
    return Rms(_s) / all;
  };
  EXPECT_GT(lowShare(pink), 2.0f * lowShare(white));
}

TEST(Synth, SequencingPlacesSoundsAtTheirOffsets) {
  Signal blip(10, 1.0f);
  Signal track;
  // The track starts empty and grows to the offset plus the 10 samples of the blip. The second
  // call adds to what is there, 0.5 + 0.25 = 0.75, and does not lengthen it.
  MixAt(track, blip, 0.5f, 0.5f);
  MixAt(track, blip, 0.5f, 0.25f);
  ASSERT_EQ(track.size(), SampleCount(0.5f) + 10);
  EXPECT_EQ(Peak(track.data(), SampleCount(0.5f)), 0.0f);
  EXPECT_FLOAT_EQ(track[SampleCount(0.5f)], 0.75f);

  Signal both = Concat(blip, blip, 0.001f);
  EXPECT_EQ(both.size(), 20 + SampleCount(0.001f));
  EXPECT_EQ(RisingZeroCrossings(Tone(Waveform::SINE, 100, 1.0f)), 99) << "the first cycle starts at 0, not crossing";
}

}  // namespace
