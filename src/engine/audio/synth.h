#pragma once
// Building blocks for synthesising the game's sounds at start-up, so a recipe is a few lines:
//
//   using namespace eng::synth;
//   Signal s = Sweep(Waveform::SQUARE, 880.0f, 220.0f, 0.25f, Glide::EXPONENTIAL);
//   ApplyAdsr(s, {0.005f, 0.05f, 0.4f, 0.1f});
//   LowPass(s, 3000.0f);
//   NormalizePeak(s, -3.0f);
//   auto clip = eng::AudioClip::FromMono("coin", std::move(s));
//
// Everything is mono float samples at SAMPLE_RATE (44100 Hz), nominally within -1..1 (0 dBFS is
// a peak of 1). Times are seconds, frequencies Hz. Functions that take a Signal& change it in
// place; the others return a new one. Noise takes its own seed so that sounds come out the same
// on every start and do not draw from the game's random generator.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng::synth {

inline constexpr int SAMPLE_RATE = 44100;

using Signal = std::vector<float>;

// Number of samples in `_seconds` (rounded; 0 for negative times).
size_t SampleCount(float _seconds);
float DurationOf(const Signal& _signal);

// ---- sources ----------------------------------------------------------------------------------

// SQUARE and SAW are band-limited at their edges (polyBLEP), so high notes do not alias badly.
enum class Waveform { SINE, SQUARE, TRIANGLE, SAW };
enum class Glide { LINEAR, EXPONENTIAL };

// A steady tone with peak `_amplitude`.
Signal Tone(Waveform _wave, float _hz, float _seconds, float _amplitude = 1.0f);
// A tone whose pitch glides from `_fromHz` to `_toHz` over `_seconds`. EXPONENTIAL glides by equal
// musical intervals per second (both frequencies must be positive); LINEAR by equal Hz.
Signal Sweep(Waveform _wave, float _fromHz, float _toHz, float _seconds, Glide _glide, float _amplitude = 1.0f);
// Any pitch curve: `_hzAt(t)` gives the frequency at t seconds. The phase is continuous.
Signal Oscillator(Waveform _wave, const std::function<float(float)>& _hzAt, float _seconds, float _amplitude = 1.0f);
// The instantaneous frequency of a glide at `_t` seconds of `_seconds` (what Sweep plays).
float GlideHz(float _fromHz, float _toHz, float _t, float _seconds, Glide _glide);

enum class NoiseColor { WHITE, PINK };
// WHITE is uniform in -_amplitude.._amplitude; PINK falls 3 dB per octave and is scaled to peak
// at about `_amplitude`.
Signal Noise(NoiseColor _color, float _seconds, float _amplitude = 1.0f, uint32_t _seed = 1);
Signal Silence(float _seconds);

// ---- envelopes --------------------------------------------------------------------------------

// Attack, decay and release in seconds, sustain as a level 0..1. The sustain lasts whatever the
// signal has left; when the signal is shorter than the stages they are shortened in proportion.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};
void ApplyAdsr(Signal& _signal, const Adsr& _envelope);
// The ADSR gain at `_t` seconds into a sound of `_seconds` (what ApplyAdsr multiplies by).
float AdsrGain(const Adsr& _envelope, float _t, float _seconds);
// Multiplies by exp(-t / _timeConstant): down 8.7 dB every `_timeConstant` seconds. Plucks, hits.
void ApplyExpDecay(Signal& _signal, float _timeConstant);
// Linear ramps over the first / last `_seconds`, so a sound starts and stops without a click.
void FadeIn(Signal& _signal, float _seconds);
void FadeOut(Signal& _signal, float _seconds);
void FadeEdges(Signal& _signal, float _seconds = 0.005f);

// ---- filters and levels -----------------------------------------------------------------------

// One-pole filters (6 dB per octave) with the -3 dB point at `_cutoffHz`.
void LowPass(Signal& _signal, float _cutoffHz);
void HighPass(Signal& _signal, float _cutoffHz);
void Gain(Signal& _signal, float _gain);
void GainDb(Signal& _signal, float _db);
// Scales so the largest |sample| is `_peakDbfs` (e.g. -1 dBFS: 0.891). A silent signal is left alone.
void NormalizePeak(Signal& _signal, float _peakDbfs);
// Clamps every sample into -1..1 (after mixing several sounds at full level).
void Clip(Signal& _signal);

// ---- mixing and sequencing --------------------------------------------------------------------

// Adds `_what` x `_gain` into `_into` starting `_atSeconds` in, growing `_into` as needed.
void MixAt(Signal& _into, const Signal& _what, float _atSeconds, float _gain = 1.0f);
// Sample by sample sum of both (the longer length).
Signal Mix(const Signal& _a, const Signal& _b, float _gainB = 1.0f);
// `_b` after `_a`, with `_gapSeconds` of silence between.
Signal Concat(const Signal& _a, const Signal& _b, float _gapSeconds = 0.0f);
// Sample-wise product (ring modulation, tremolo with an LFO made by Tone).
void Multiply(Signal& _signal, const Signal& _by);

// ---- measuring --------------------------------------------------------------------------------

float Peak(const Signal& _signal);  // largest |sample|
float Rms(const Signal& _signal);
float Peak(const float* _samples, size_t _count);
float Rms(const float* _samples, size_t _count);
// Linear amplitude <-> dBFS. AmplitudeToDb(0) is -inf.
float AmplitudeToDb(float _amplitude);
float DbToAmplitude(float _db);
// Crossings from negative to non-negative between the two times: a pure tone of f Hz has about
// f per second. With `_from`/`_to` in seconds (`_to` < 0: the end).
int RisingZeroCrossings(const Signal& _signal, float _from = 0.0f, float _to = -1.0f);
// Frequency estimated from rising zero crossings in the window (Hz).
float EstimateHz(const Signal& _signal, float _from, float _to);

}  // namespace eng::synth
