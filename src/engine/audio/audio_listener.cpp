/*
 * Keeps one process-wide volume, checked and clamped on the way in, so that readers get a finite
 * value from 0 to 1.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng::AudioListener {
namespace {
float volume = 1.0f;
}

void SetVolume(float _volume) {
  // Tested before the clamp, which would let NaN through.
  if (!std::isfinite(_volume)) {
    Log::Warning("AUDIO", "global volume {} refused; it stays {}", _volume, volume);
    return;
  }
  volume = std::clamp(_volume, 0.0f, 1.0f);
}

float GetVolume() { return volume; }

}  // namespace eng::AudioListener
