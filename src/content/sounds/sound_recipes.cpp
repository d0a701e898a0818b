#include "content/sounds/sound_recipes.h"

#include <cmath>

namespace content::sounds {
namespace {
using namespace eng::synth;

// Equal-tempered notes, Hz.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.00f, A4 = 440.00f;
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f, A5 = 880.00f, B5 = 987.77f;
constexpr float C6 = 1046.50f, D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f, A6 = 1760.0f, B6 = 1975.53f;
constexpr float C7 = 2093.00f, E7 = 2637.02f;

// A soft mallet: a sine with a quieter octave that dies first, like a marimba bar.
Signal Mallet(float _hz, float _seconds, float _decay = 0.12f) {
  Signal s = Tone(Waveform::SINE, _hz, _seconds);
  Signal octave = Tone(Waveform::SINE, _hz * 4.0f, _seconds, 0.18f);
  ApplyExpDecay(octave, _decay * 0.3f);
  s = Mix(s, octave);
  ApplyExpDecay(s, _decay);
  FadeIn(s, 0.002f);
  return s;
}

// A small bell: partials 1, 2 and 3 with the upper ones fading faster.
Signal Bell(float _hz, float _seconds, float _decay = 0.25f) {
  Signal s = Tone(Waveform::SINE, _hz, _seconds);
  ApplyExpDecay(s, _decay);
  Signal p2 = Tone(Waveform::SINE, _hz * 2.0f, _seconds, 0.35f);
  ApplyExpDecay(p2, _decay * 0.5f);
  Signal p3 = Tone(Waveform::SINE, _hz * 3.0f, _seconds, 0.15f);
  ApplyExpDecay(p3, _decay * 0.3f);
  s = Mix(Mix(s, p2), p3);
  FadeIn(s, 0.002f);
  return s;
}

// A warm held note: triangle and sine with an ADSR.
Signal Pad(float _hz, float _seconds, Adsr _envelope) {
  Signal s = Mix(Tone(Waveform::TRIANGLE, _hz, _seconds, 0.6f), Tone(Waveform::SINE, _hz, _seconds, 0.4f));
  ApplyAdsr(s, _envelope);
  return s;
}

// The last touches every recipe shares: no clicks at the ends, the common peak.
Signal Finish(Signal _s) {
  FadeEdges(_s, 0.004f);
  NormalizePeak(_s, PEAK_DBFS);
  return _s;
}
}  // namespace

Signal StartSound() {
  Signal s;
  const float notes[] = {C5, E5, G5};
  for (int i = 0; i < 3; ++i) MixAt(s, Mallet(notes[i], 0.22f, 0.08f), 0.07f * i, 0.8f + 0.1f * i);
  return Finish(s);
}

Signal StrikeSound() {
  Signal s;
  const float notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) MixAt(s, Bell(notes[i], 0.5f, 0.18f), 0.06f * i, 0.7f);
  // The shimmer: a held major chord with a light tremolo.
  Signal chord = Mix(Mix(Pad(C6, 0.55f, {0.02f, 0.1f, 0.5f, 0.3f}), Pad(E6, 0.55f, {0.02f, 0.1f, 0.5f, 0.3f})),
                     Pad(G6, 0.55f, {0.02f, 0.1f, 0.5f, 0.3f}));
  Signal tremolo = Tone(Waveform::SINE, 9.0f, 0.55f, 0.25f);
  for (float& v : tremolo) v += 0.75f;
  Multiply(chord, tremolo);
  LowPass(chord, 5000.0f);
  MixAt(s, chord, 0.24f, 0.35f);
  return Finish(s);
}

Signal VictorySound() {
  Signal s = Bell(G5, 0.3f, 0.12f);
  MixAt(s, Bell(C6, 0.4f, 0.16f), 0.1f);
  return Finish(s);
}

Signal GoodHitSound() {
  Signal s = Mallet(E5, 0.2f, 0.08f);
  MixAt(s, Mallet(A5, 0.25f, 0.1f), 0.08f);
  return Finish(s);
}

Signal TryAgainSound() {
  Signal s = Mallet(D5, 0.2f, 0.08f);
  MixAt(s, Mallet(A4, 0.28f, 0.1f), 0.1f, 0.85f);
  LowPass(s, 2500.0f);
  return Finish(s);
}

Signal LoseSound() {
  Signal s;
  const float notes[] = {G4, E4, C4};
  for (int i = 0; i < 3; ++i) {
    // Each note bends down a little, like a sigh.
    Signal n = Sweep(Waveform::TRIANGLE, notes[i], notes[i] * 0.97f, 0.26f, Glide::EXPONENTIAL);
    ApplyAdsr(n, {0.01f, 0.06f, 0.6f, 0.1f});
    MixAt(s, n, 0.2f * i, i == 2 ? 1.0f : 0.85f);
  }
  LowPass(s, 1800.0f);
  return Finish(s);
}

Signal WinSound() {
  Signal s;
  const float notes[] = {C5, E5, G5, C6, G5, C6};
  const float at[] = {0.0f, 0.09f, 0.18f, 0.27f, 0.42f, 0.51f};
  for (int i = 0; i < 6; ++i) MixAt(s, Mallet(notes[i], 0.3f, 0.1f), at[i], 0.7f);
  Adsr held{0.01f, 0.15f, 0.55f, 0.35f};
  Signal chord = Mix(Mix(Pad(C5, 0.7f, held), Pad(E5, 0.7f, held), 0.8f), Pad(G5, 0.7f, held), 0.8f);
  MixAt(s, chord, 0.6f, 0.45f);
  MixAt(s, Bell(C6, 0.7f, 0.3f), 0.6f, 0.5f);
  return Finish(s);
}

Signal NextArenaSound() {
  Signal air = Noise(NoiseColor::PINK, 0.45f, 1.0f, 7);
  HighPass(air, 600.0f);
  LowPass(air, 3500.0f);
  ApplyAdsr(air, {0.18f, 0.1f, 0.5f, 0.17f});
  Signal rise = Sweep(Waveform::SINE, 330.0f, 880.0f, 0.45f, Glide::EXPONENTIAL, 0.5f);
  ApplyAdsr(rise, {0.12f, 0.1f, 0.6f, 0.2f});
  return Finish(Mix(air, rise, 0.8f));
}

Signal KeySound() {
  Signal s = Bell(E6, 0.3f, 0.1f);
  MixAt(s, Bell(B6, 0.35f, 0.12f), 0.07f, 0.8f);
  MixAt(s, Bell(E7, 0.3f, 0.1f), 0.14f, 0.5f);
  return Finish(s);
}

Signal OpenChestSound() {
  // The lid: a low, damped wooden thump.
  Signal thump = Sweep(Waveform::SINE, 180.0f, 90.0f, 0.16f, Glide::EXPONENTIAL);
  ApplyExpDecay(thump, 0.05f);
  Signal knock = Noise(NoiseColor::PINK, 0.05f, 0.5f, 11);
  LowPass(knock, 1200.0f);
  ApplyExpDecay(knock, 0.012f);
  Signal s = Mix(thump, knock);
  const float notes[] = {G5, C6, E6, G6};
  for (int i = 0; i < 4; ++i) MixAt(s, Bell(notes[i], 0.35f, 0.12f), 0.12f + 0.06f * i, 0.55f);
  return Finish(s);
}

Signal NewObjectSound() {
  Signal s;
  const float notes[] = {C6, D6, E6, G6, A6, C7};
  for (int i = 0; i < 6; ++i) MixAt(s, Bell(notes[i], 0.45f, 0.15f), 0.05f * i, 0.45f + 0.05f * i);
  Signal glow = Pad(C6, 0.5f, {0.05f, 0.1f, 0.6f, 0.3f});
  MixAt(s, glow, 0.3f, 0.3f);
  LowPass(s, 7000.0f);
  return Finish(s);
}

Signal HumanLoop() {
  // One second in which every partial makes whole cycles and the pulse repeats four times, so
  // the end runs straight into the start without a click.
  constexpr float seconds = 1.0f;
  Signal s = Mix(Mix(Tone(Waveform::SINE, 262.0f, seconds, 0.5f), Tone(Waveform::SINE, 330.0f, seconds, 0.35f)),
                 Tone(Waveform::TRIANGLE, 392.0f, seconds, 0.25f));
  Signal sparkle = Tone(Waveform::SINE, 1048.0f, seconds, 0.08f);
  s = Mix(s, sparkle);
  // Four soft swells a second.
  Signal pulse(s.size());
  for (size_t i = 0; i < pulse.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(SAMPLE_RATE);
    pulse[i] = 0.25f + 0.75f * (0.5f - 0.5f * std::cos(2.0f * 3.14159265f * 4.0f * t));
  }
  Multiply(s, pulse);
  // No fades: they would dip at the seam.
  NormalizePeak(s, PEAK_DBFS);
  return s;
}

Signal HitSound(int _variant) {
  // A wooden knock: a low body that drops in pitch, a bright overtone and a sharp click, long
  // enough (a quarter second) to be heard over the wall taps and the other skittles.
  const float pitch[] = {300.0f, 360.0f, 260.0f};
  const float hz = pitch[((_variant % 3) + 3) % 3];
  Signal body = Sweep(Waveform::SINE, hz * 1.6f, hz, 0.25f, Glide::EXPONENTIAL);
  ApplyExpDecay(body, 0.07f);
  Signal knock = Sweep(Waveform::TRIANGLE, hz * 3.2f, hz * 2.2f, 0.25f, Glide::EXPONENTIAL, 0.5f);
  ApplyExpDecay(knock, 0.03f);
  Signal click = Noise(NoiseColor::WHITE, 0.03f, 0.7f, 21 + static_cast<uint32_t>(_variant));
  LowPass(click, 5000.0f);
  ApplyExpDecay(click, 0.006f);
  return Finish(Mix(Mix(body, knock), click));
}

Signal TouchSound(int _variant) {
  const float pitch[] = {440.0f, 520.0f, 380.0f};
  const float hz = pitch[((_variant % 3) + 3) % 3];
  Signal s = Sweep(Waveform::SINE, hz * 1.5f, hz, 0.11f, Glide::EXPONENTIAL);
  ApplyExpDecay(s, 0.03f);
  Signal tap = Tone(Waveform::TRIANGLE, hz * 2.0f, 0.11f, 0.2f);
  ApplyExpDecay(tap, 0.01f);
  s = Mix(s, tap);
  LowPass(s, 3000.0f);
  return Finish(s);
}

Signal TapButtonSound() {
  Signal s = Tone(Waveform::SINE, 1200.0f, 0.06f);
  ApplyExpDecay(s, 0.012f);
  Signal body = Tone(Waveform::SINE, 600.0f, 0.06f, 0.4f);
  ApplyExpDecay(body, 0.015f);
  FadeIn(s, 0.001f);
  return Finish(Mix(s, body));
}

Signal ActionNotPossibleSound() {
  Signal one = Tone(Waveform::SQUARE, 220.0f, 0.09f, 0.6f);
  ApplyAdsr(one, {0.005f, 0.03f, 0.6f, 0.03f});
  Signal two = Tone(Waveform::SQUARE, 196.0f, 0.11f, 0.6f);
  ApplyAdsr(two, {0.005f, 0.03f, 0.6f, 0.05f});
  Signal s = Concat(one, two, 0.04f);
  LowPass(s, 900.0f);
  return Finish(s);
}

Signal SpentMoneySound() {
  Signal s = Bell(B5, 0.25f, 0.07f);
  MixAt(s, Bell(E6, 0.35f, 0.12f), 0.08f, 0.9f);
  Signal rattle = Noise(NoiseColor::WHITE, 0.12f, 0.25f, 31);
  HighPass(rattle, 3000.0f);
  ApplyExpDecay(rattle, 0.03f);
  MixAt(s, rattle, 0.0f);
  return Finish(s);
}

Signal SpawnMoneySound() {
  Signal s;
  const float notes[] = {E6, G6, B6, E6, C7, G6};
  for (int i = 0; i < 6; ++i) MixAt(s, Bell(notes[i], 0.2f, 0.05f), 0.045f * i, 0.5f + 0.05f * (i % 3));
  return Finish(s);
}

Signal AddCoinSound() {
  Signal s = Bell(B6, 0.18f, 0.05f);
  MixAt(s, Bell(E7, 0.14f, 0.04f), 0.03f, 0.6f);
  return Finish(s);
}

Signal NotEnoughMoneySound() {
  Signal one = Pad(A4, 0.14f, {0.005f, 0.04f, 0.6f, 0.05f});
  Signal two = Pad(E4, 0.2f, {0.005f, 0.05f, 0.6f, 0.1f});
  Signal s = Concat(one, two, 0.03f);
  LowPass(s, 1500.0f);
  return Finish(s);
}

}  // namespace content::sounds
