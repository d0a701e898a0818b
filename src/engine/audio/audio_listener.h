#pragma once
// The global volume: multiplies every sound. The game sets 0 while an interstitial advert shows.
// Main thread; the value outlives worlds (like the device), so tests that change it put it back.
namespace eng::AudioListener {
// 0..1 (values outside are clamped; a non-finite value is refused with an "AUDIO" warning).
void SetVolume(float _volume);
float GetVolume();
}  // namespace eng::AudioListener
