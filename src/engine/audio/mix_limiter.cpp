// Why the output never passes THRESHOLD: a frame p that needs gain g leaves the delay line
// LOOKAHEAD_FRAMES (L) frames after it came in. Every envelope value from frame p to p + L is at
// most g, because each of those frames' windows of L + 1 frames still holds p; the gain on the
// way out is the average of the last L envelope values, all of them at most g.
#include "engine/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr size_t L = MixLimiter::LOOKAHEAD_FRAMES;
constexpr size_t WINDOW = L + 1;
constexpr float SAMPLE_RATE = 44100.0f;
// Below this distance from 1 the envelope counts as recovered, so unlimited sound is untouched.
constexpr float RECOVERED = 1e-4f;
}  // namespace

MixLimiter::MixLimiter()
    : delay(2 * L, 0.0f), needed(WINDOW, 1.0f), minQueue(WINDOW, 0), smoothing(L, 1.0f),
      smoothingSum(static_cast<double>(L)),
      // Reaches 95 % of the way back in RELEASE_SECONDS (three time constants).
      releaseStep(1.0f - std::exp(-3.0f / (RELEASE_SECONDS * SAMPLE_RATE))) {}

float MixLimiter::ReleaseTowardOne(float _envelope) const {
  float next = _envelope + (1.0f - _envelope) * releaseStep;
  return 1.0f - next < RECOVERED ? 1.0f : next;
}

void MixLimiter::Process(float* _stereo, size_t _frames) {
  for (size_t i = 0; i < _frames; ++i, ++position) {
    float* frame = _stereo + 2 * i;
    float level = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    float need = level > THRESHOLD ? THRESHOLD / level : 1.0f;

    // Running minimum of the needed gain over the last WINDOW frames: drop the frame that left
    // the window, then every queued frame needing no less than this one.
    while (queueSize > 0 && minQueue[queueFront] + L < position) {
      queueFront = (queueFront + 1) % WINDOW;
      --queueSize;
    }
    while (queueSize > 0 && needed[minQueue[(queueFront + queueSize - 1) % WINDOW] % WINDOW] >= need) --queueSize;
    needed[position % WINDOW] = need;
    minQueue[(queueFront + queueSize) % WINDOW] = position;
    ++queueSize;
    float held = needed[minQueue[queueFront] % WINDOW];

    envelope = std::min(held, envelope < 1.0f ? ReleaseTowardOne(envelope) : 1.0f);
    size_t slot = position % L;
    smoothingSum += static_cast<double>(envelope) - smoothing[slot];
    smoothing[slot] = envelope;
    if (slot == L - 1) {  // sum again now and then so rounding never builds up
      smoothingSum = 0.0;
      for (float e : smoothing) smoothingSum += e;
    }
    float gain = std::min(1.0f, static_cast<float>(smoothingSum / static_cast<double>(L)));

    float* delayed = delay.data() + 2 * slot;
    float outLeft = delayed[0] * gain, outRight = delayed[1] * gain;
    delayed[0] = frame[0];
    delayed[1] = frame[1];
    frame[0] = outLeft;
    frame[1] = outRight;
    lastGain = gain;
  }
}

}  // namespace eng
