#include "content/sounds/music_recipe.h"

#include <cmath>

namespace content::sounds {
namespace {
using namespace eng::synth;

constexpr float BEAT = 0.5f;  // seconds, at 120 beats a minute
constexpr float BAR = 4.0f * BEAT;

float Note(int _semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(_semitonesFromA4) / 12.0f); }

// Adds `_what` at `_at` seconds, with whatever runs past the loop's end wrapped to its start, so
// tails ring on into the next pass instead of stopping at the seam.
void MixWrapped(Signal& _loop, const Signal& _what, float _at, float _gain) {
  size_t start = SampleCount(_at);
  for (size_t i = 0; i < _what.size(); ++i) _loop[(start + i) % _loop.size()] += _what[i] * _gain;
}

Signal Pluck(float _hz, float _seconds) {
  Signal s = Mix(Tone(Waveform::TRIANGLE, _hz, _seconds), Tone(Waveform::SINE, _hz * 2.0f, _seconds, 0.2f));
  ApplyExpDecay(s, 0.18f);
  LowPass(s, 2500.0f);
  FadeEdges(s, 0.003f);
  return s;
}

Signal PadNote(float _hz, float _seconds) {
  Signal s = Mix(Tone(Waveform::SINE, _hz, _seconds), Tone(Waveform::TRIANGLE, _hz * 1.002f, _seconds, 0.3f));
  ApplyAdsr(s, {0.35f, 0.3f, 0.7f, 0.6f});
  LowPass(s, 1200.0f);
  return s;
}

Signal Bass(float _hz, float _seconds) {
  Signal s = Tone(Waveform::SINE, _hz, _seconds);
  ApplyAdsr(s, {0.01f, 0.2f, 0.5f, 0.15f});
  FadeEdges(s, 0.003f);
  return s;
}
}  // namespace

Signal BackgroundMusicLoop() {
  // Chords as semitones from A4: C major, A minor, F major, G major, each a bar long.
  struct Chord {
    int root;
    int tones[3];
  };
  const Chord chords[] = {{-21, {-9, -5, -2}}, {-24, {-12, -9, -5}}, {-28, {-16, -12, -9}}, {-26, {-14, -10, -7}}};
  // Which chord tone (or its octave, 3 to 5) each eighth note of the arpeggio plays.
  const int pattern[8] = {0, 1, 2, 4, 3, 2, 1, 2};

  Signal loop(SampleCount(MUSIC_LOOP_SECONDS), 0.0f);
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = chords[bar];
    float at = BAR * static_cast<float>(bar);
    for (int tone : chord.tones) MixWrapped(loop, PadNote(Note(tone), BAR + 0.4f), at, 0.22f);
    MixWrapped(loop, Bass(Note(chord.root), BEAT * 1.8f), at, 0.5f);
    MixWrapped(loop, Bass(Note(chord.root), BEAT * 1.8f), at + 2.0f * BEAT, 0.35f);
    for (int step = 0; step < 8; ++step) {
      int index = pattern[step];
      int semitones = chord.tones[index % 3] + 12 * (index / 3 + 1);
      // The off-beats a little softer, so the line sways.
      MixWrapped(loop, Pluck(Note(semitones), 0.6f), at + static_cast<float>(step) * BEAT * 0.5f,
                 step % 2 == 0 ? 0.3f : 0.2f);
    }
  }
  NormalizePeak(loop, MUSIC_PEAK_DBFS);
  return loop;
}

}  // namespace content::sounds
