#pragma once
// A look-ahead peak limiter for the final mix: overlapping sounds (a strike's fanfare over
// three hits and the coin count) add up past full scale, and the device would clip them. Every
// sound alone peaks below the threshold, so a single sound passes through unchanged, only
// delayed by the look-ahead; the gain falls just early enough to meet a peak, then recovers.
//
// Works in place on interleaved stereo float frames at 44100 Hz, in blocks of any size; the
// output is the input delayed by LOOKAHEAD_FRAMES. Runs on the audio thread: one limiter per
// stream, no locks, no allocation after construction.
#include <cstddef>
#include <vector>

namespace eng {

class MixLimiter {
 public:
  // -1 dBFS: above every sound's own peak (-3.2 dBFS), below the point where the device clips.
  static constexpr float THRESHOLD = 0.8912509f;
  // 32 frames (0.7 ms): long enough to bend the gain smoothly into a peak, too short to hear.
  static constexpr size_t LOOKAHEAD_FRAMES = 32;
  // Time for the gain to recover most of the way after a peak has passed.
  static constexpr float RELEASE_SECONDS = 0.15f;

  MixLimiter();

  // Limits `_frames` interleaved stereo frames in place.
  void Process(float* _stereo, size_t _frames);

  // The gain applied to the last frame written (1 when nothing was limited), for tests.
  float Gain() const { return lastGain; }

 private:
  float ReleaseTowardOne(float _envelope) const;

  // Input frames waiting to come out (a ring of LOOKAHEAD_FRAMES stereo frames).
  std::vector<float> delay;
  // The gains needed by the frames in the window, as a running minimum (monotonic queue of
  // positions into `needed`, whose values increase from front to back).
  std::vector<float> needed;
  std::vector<size_t> minQueue;
  size_t queueFront = 0, queueSize = 0;
  // The held-and-released envelope over the last LOOKAHEAD_FRAMES frames, averaged so the gain
  // moves in straight ramps rather than steps.
  std::vector<float> smoothing;
  double smoothingSum = 0.0;
  float envelope = 1.0f;
  float releaseStep;
  size_t position = 0;  // frames seen
  float lastGain = 1.0f;
};

}  // namespace eng
