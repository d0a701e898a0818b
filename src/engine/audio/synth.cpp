/*
 * Makes and shapes sounds as plain float buffers at one fixed sample rate. Generators return a new
 * Signal; envelopes, filters and level functions rework one in place; mixing combines two; and the
 * measuring functions read level and pitch back. Times in seconds become lengths through
 * SampleCount, so they round alike everywhere. Oscillator phase, filter memory and noise state are
 * local to a call, so nothing carries over from one call to the next.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng::synth {
namespace {
constexpr float SR = static_cast<float>(SAMPLE_RATE);
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Smooths the jump of a saw or square edge over one sample either side (polyBLEP), which removes
// most of the aliasing a naive edge folds back into the audible band.
float PolyBlep(float _t, float _dt) {
  // At 0 Hz the phase does not move, so there is no edge to smooth, and the divisions below need a
  // positive step.
  if (_dt <= 0.0f) return 0.0f;
  if (_t < _dt) {
    // Just after the edge: the correction runs from -1 at the edge to 0 one step later.
    _t /= _dt;
    return _t + _t - _t * _t - 1.0f;
  }
  if (_t > 1.0f - _dt) {
    // Just before the edge: _t is rescaled to -1..0 and the correction rises from 0 to 1.
    _t = (_t - 1.0f) / _dt;
    return _t * _t + _t + _t + 1.0f;
  }
  return 0.0f;
}

float Wave(Waveform _wave, float _phase, float _dt) {
  switch (_wave) {
    case Waveform::SINE: return std::sin(TWO_PI * _phase);
    // The saw drops from 1 to -1 at the wrap, so the correction is subtracted: at phase 0, -1 -
    // (-1) gives 0, the middle of the jump.
    case Waveform::SAW: return 2.0f * _phase - 1.0f - PolyBlep(_phase, _dt);
    case Waveform::SQUARE: {
      float v = _phase < 0.5f ? 1.0f : -1.0f;
      // PolyBlep only knows an edge at phase 0. Shifting by half a cycle brings the falling edge
      // at 0.5 there, and its correction takes the opposite sign.
      float shifted = _phase + 0.5f;
      if (shifted >= 1.0f) shifted -= 1.0f;
      return v + PolyBlep(_phase, _dt) - PolyBlep(shifted, _dt);
    }
    case Waveform::TRIANGLE: {
      // Starts at 0 and rises, like the sine; its harmonics fall fast enough to need no help.
      float p = _phase + 0.25f;
      // Phase 0 gives p = 0.25 and output 0, phase 0.25 gives the top at 1, and phase 0.75 wraps
      // to p = 0 and gives -1.
      if (p >= 1.0f) p -= 1.0f;
      return 1.0f - 4.0f * std::fabs(p - 0.5f);
    }
  }
  return 0.0f;
}

// Small, fast and the same everywhere (std::uniform_real_distribution is not).
struct XorShift {
  uint32_t state;
  // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
  explicit XorShift(uint32_t _seed) : state(_seed ? _seed : 0x9E3779B9u) {}
  float Next() {  // uniform in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 up to just under 2, so a
    // value of 2^23 comes out as 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};
}  // namespace

size_t SampleCount(float _seconds) {
  // Written as a negation so that NaN gives 0 samples, like zero and negative lengths.
  if (!(_seconds > 0.0f)) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(_seconds) * SAMPLE_RATE));
}

float DurationOf(const Signal& _signal) { return static_cast<float>(_signal.size()) / SR; }

// ---- sources ----------------------------------------------------------------------------------

Signal Oscillator(Waveform _wave, const std::function<float(float)>& _hzAt, float _seconds, float _amplitude) {
  Signal out(SampleCount(_seconds));
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // Capping at half the sample rate keeps dt at 0.5 or less, so a single subtraction below is
    // enough to wrap the phase.
    float hz = std::clamp(_hzAt(static_cast<float>(i) / SR), 0.0f, SR * 0.5f);
    float dt = hz / SR;
    out[i] = _amplitude * Wave(_wave, phase, dt);
    // Adding up steps, rather than multiplying frequency by time, keeps the wave continuous while
    // the frequency changes.
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return out;
}

Signal Tone(Waveform _wave, float _hz, float _seconds, float _amplitude) {
  return Oscillator(_wave, [_hz](float) { return _hz; }, _seconds, _amplitude);
}

float GlideHz(float _fromHz, float _toHz, float _t, float _seconds, Glide _glide) {
  // Times past the end hold the final frequency, and a glide of no length is already there.
  float x = _seconds > 0.0f ? std::clamp(_t / _seconds, 0.0f, 1.0f) : 1.0f;
  if (_glide == Glide::EXPONENTIAL) {
    assert(_fromHz > 0.0f && _toHz > 0.0f && "an exponential glide needs positive frequencies");
    // Equal times multiply by equal ratios: 200 to 800 Hz passes 400 halfway, where the linear
    // glide passes 500. With asserts compiled out, frequencies that are not positive fall through
    // to the linear formula.
    if (_fromHz > 0.0f && _toHz > 0.0f) return _fromHz * std::pow(_toHz / _fromHz, x);
  }
  return _fromHz + (_toHz - _fromHz) * x;
}

Signal Sweep(Waveform _wave, float _fromHz, float _toHz, float _seconds, Glide _glide, float _amplitude) {
  return Oscillator(
      _wave, [=](float t) { return GlideHz(_fromHz, _toHz, t, _seconds, _glide); }, _seconds, _amplitude);
}

Signal Noise(NoiseColor _color, float _seconds, float _amplitude, uint32_t _seed) {
  Signal out(SampleCount(_seconds));
  XorShift rng(_seed);
  if (_color == NoiseColor::WHITE) {
    for (float& s : out) s = _amplitude * rng.Next();
    return out;
  }
  // Pink: white noise through a bank of one-pole filters (Paul Kellet's economy version).
  float b0 = 0, b1 = 0, b2 = 0;
  for (float& s : out) {
    // One draw feeds all three filters and the direct term; separate draws would change the
    // spectrum.
    float w = rng.Next();
    b0 = 0.99765f * b0 + w * 0.0990460f;
    b1 = 0.96300f * b1 + w * 0.2965164f;
    b2 = 0.57000f * b2 + w * 1.0526913f;
    s = b0 + b1 + b2 + w * 0.1848f;
  }
  // The filter sum does not peak at a known level, so it is scaled to peak at _amplitude. An
  // amplitude of 0 goes to minus infinity dB and back to 0, which gives silence.
  NormalizePeak(out, AmplitudeToDb(_amplitude));
  return out;
}

Signal Silence(float _seconds) { return Signal(SampleCount(_seconds), 0.0f); }

// ---- envelopes --------------------------------------------------------------------------------

float AdsrGain(const Adsr& _e, float _t, float _seconds) {
  float a = std::max(0.0f, _e.attack), d = std::max(0.0f, _e.decay), r = std::max(0.0f, _e.release);
  float stages = a + d + r;
  // Stages too long for the sound shrink in proportion: 1, 1 and 2 s in a 2 s sound become 0.5,
  // 0.5 and 1 s, leaving no sustain.
  if (stages > _seconds && stages > 0.0f) {
    float k = _seconds / stages;
    a *= k;
    d *= k;
    r *= k;
  }
  float s = std::clamp(_e.sustain, 0.0f, 1.0f);
  if (_t < 0.0f || _t >= _seconds) return 0.0f;
  // A stage of length 0 fails its own test here and below, so its division is not reached.
  if (_t < a) return _t / a;
  if (_t < a + d) return 1.0f - (1.0f - s) * (_t - a) / d;
  if (_t < _seconds - r) return s;
  return r > 0.0f ? s * (_seconds - _t) / r : 0.0f;
}

void ApplyAdsr(Signal& _signal, const Adsr& _envelope) {
  // Taken from the real sample count, so the release ends with the signal.
  float total = DurationOf(_signal);
  for (size_t i = 0; i < _signal.size(); ++i) _signal[i] *= AdsrGain(_envelope, static_cast<float>(i) / SR, total);
}

void ApplyExpDecay(Signal& _signal, float _timeConstant) {
  if (!(_timeConstant > 0.0f)) return;
  // The per-sample factor; multiplied up, it brings the gain to 1/e, about 0.37, after
  // _timeConstant seconds.
  float k = std::exp(-1.0f / (_timeConstant * SR));
  float g = 1.0f;
  for (float& s : _signal) {
    s *= g;
    g *= k;
  }
}

void FadeIn(Signal& _signal, float _seconds) {
  // A fade longer than the signal is cut to fit. Four samples get 0, 0.25, 0.5 and 0.75, and the
  // next keeps its full level.
  size_t n = std::min(_signal.size(), SampleCount(_seconds));
  for (size_t i = 0; i < n; ++i) _signal[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Signal& _signal, float _seconds) {
  size_t n = std::min(_signal.size(), SampleCount(_seconds));
  size_t size = _signal.size();
  // The last sample reaches 0 exactly, so the sound ends on silence.
  for (size_t i = 0; i < n; ++i) _signal[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeEdges(Signal& _signal, float _seconds) {
  // Where the two fades overlap in a short signal, their gains multiply.
  FadeIn(_signal, _seconds);
  FadeOut(_signal, _seconds);
}

// ---- filters and levels -----------------------------------------------------------------------

namespace {
// The pole of a one-pole filter by the bilinear transform: -3 dB exactly at the cutoff, and a gain
// of exactly 1 at DC (low pass) or at Nyquist (high pass), which the simpler RC recurrences miss.
float Pole(float _cutoffHz) {
  // The tangent grows without bound towards half the sample rate, so the cutoff stops just short
  // of it.
  float k = std::tan(std::numbers::pi_v<float> * std::min(_cutoffHz, SR * 0.49f) / SR);
  return (1.0f - k) / (1.0f + k);
}
}  // namespace

void LowPass(Signal& _signal, float _cutoffHz) {
  if (!(_cutoffHz > 0.0f)) return;
  float p = Pole(_cutoffHz);
  // For a steady input x the output settles at 2gx / (1 - p), which this g makes equal to x.
  float g = 0.5f * (1.0f - p);
  float y = 0.0f, prev = 0.0f;
  for (float& s : _signal) {
    y = g * (s + prev) + p * y;
    // The input must be saved before s is overwritten with the output, since the next step needs
    // the unfiltered value.
    prev = s;
    s = y;
  }
}

void HighPass(Signal& _signal, float _cutoffHz) {
  if (!(_cutoffHz > 0.0f)) return;
  float p = Pole(_cutoffHz);
  // An input alternating between 1 and -1 settles at 2g / (1 + p) = 1, while a steady one gives
  // differences of 0 and dies away.
  float g = 0.5f * (1.0f + p);
  float y = 0.0f, prev = 0.0f;
  for (float& s : _signal) {
    y = g * (s - prev) + p * y;
    prev = s;
    s = y;
  }
}

void Gain(Signal& _signal, float _gain) {
  for (float& s : _signal) s *= _gain;
}

void GainDb(Signal& _signal, float _db) { Gain(_signal, DbToAmplitude(_db)); }

void NormalizePeak(Signal& _signal, float _peakDbfs) {
  float peak = Peak(_signal);
  // Silence has no peak to scale from, and dividing by it would fail; such a signal is left as it
  // was.
  if (!(peak > 0.0f) || !std::isfinite(peak)) return;
  float target = DbToAmplitude(_peakDbfs);
  float g = target / peak;
  // Rounding could put a sample one step above the target; the clamp keeps the promise.
  for (float& s : _signal) s = std::clamp(s * g, -target, target);
}

void Clip(Signal& _signal) {
  for (float& s : _signal) s = std::clamp(s, -1.0f, 1.0f);
}

// ---- mixing and sequencing --------------------------------------------------------------------

void MixAt(Signal& _into, const Signal& _what, float _atSeconds, float _gain) {
  size_t start = SampleCount(_atSeconds);
  // Only ever grows the target, so mixing in a short sound does not cut a longer one. A negative
  // start time counts as 0.
  if (_into.size() < start + _what.size()) _into.resize(start + _what.size(), 0.0f);
  for (size_t i = 0; i < _what.size(); ++i) _into[start + i] += _gain * _what[i];
}

Signal Mix(const Signal& _a, const Signal& _b, float _gainB) {
  Signal out = _a;
  MixAt(out, _b, 0.0f, _gainB);
  return out;
}

Signal Concat(const Signal& _a, const Signal& _b, float _gapSeconds) {
  Signal out = _a;
  out.resize(_a.size() + SampleCount(_gapSeconds), 0.0f);
  out.insert(out.end(), _b.begin(), _b.end());
  return out;
}

void Multiply(Signal& _signal, const Signal& _by) {
  // Beyond the end of _by the factor is 0, so the signal keeps its length but falls silent.
  for (size_t i = 0; i < _signal.size(); ++i) _signal[i] *= i < _by.size() ? _by[i] : 0.0f;
}

// ---- measuring --------------------------------------------------------------------------------

float Peak(const float* _samples, size_t _count) {
  float peak = 0.0f;
  for (size_t i = 0; i < _count; ++i) peak = std::max(peak, std::fabs(_samples[i]));
  return peak;
}

float Rms(const float* _samples, size_t _count) {
  if (_count == 0) return 0.0f;
  // Summed in double so that small squares are not lost against a large running total.
  double sum = 0.0;
  for (size_t i = 0; i < _count; ++i) sum += static_cast<double>(_samples[i]) * _samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(_count)));
}

float Peak(const Signal& _signal) { return Peak(_signal.data(), _signal.size()); }
float Rms(const Signal& _signal) { return Rms(_signal.data(), _signal.size()); }

float AmplitudeToDb(float _amplitude) {
  return _amplitude > 0.0f ? 20.0f * std::log10(_amplitude) : -std::numeric_limits<float>::infinity();
}
float DbToAmplitude(float _db) { return std::pow(10.0f, _db / 20.0f); }

namespace {
std::pair<size_t, size_t> Window(const Signal& _signal, float _from, float _to) {
  size_t begin = std::min(_signal.size(), SampleCount(_from));
  // A negative _to means up to the end of the signal.
  size_t end = _to < 0.0f ? _signal.size() : std::min(_signal.size(), SampleCount(_to));
  // Callers read the sample before each index, so the window starts at 1 or later. An empty signal
  // gives 1 and 0, and their loops do not run.
  return {std::max<size_t>(begin, 1), end};
}
}  // namespace

int RisingZeroCrossings(const Signal& _signal, float _from, float _to) {
  auto [begin, end] = Window(_signal, _from, _to);
  int count = 0;
  // Counts the step from below 0 to 0 or above, so a run of zeros after a negative sample counts
  // once, and a signal starting at 0 has no crossing there.
  for (size_t i = begin; i < end; ++i)
    if (_signal[i - 1] < 0.0f && _signal[i] >= 0.0f) ++count;
  return count;
}

float EstimateHz(const Signal& _signal, float _from, float _to) {
  auto [begin, end] = Window(_signal, _from, _to);
  // Periods between the first and the last crossing, with each crossing placed between samples.
  double first = -1.0, last = -1.0;
  int count = 0;
  for (size_t i = begin; i < end; ++i) {
    float a = _signal[i - 1], b = _signal[i];
    if (a < 0.0f && b >= 0.0f) {
      // Linear interpolation: a = -1 and b = 3 put the crossing a quarter of the way along. b - a
      // is positive, since a is below 0 and b is not.
      double at = static_cast<double>(i - 1) + static_cast<double>(-a / (b - a));
      if (first < 0.0) first = at;
      last = at;
      ++count;
    }
  }
  if (count < 2 || last <= first) return 0.0f;
  // Crossings bound one period fewer than their number: 11 of them spread over 1000 samples are 10
  // periods, which at 44100 Hz is 441 Hz.
  return static_cast<float>((count - 1) * SAMPLE_RATE / (last - first));
}

}  // namespace eng::synth
