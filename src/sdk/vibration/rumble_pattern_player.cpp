/*
 * Sends each queued pulse to the rumble function on the first frame at or after its start time,
 * then drops it.
 */
#include "sdk/vibration/rumble_pattern_player.h"

#include "engine/time/time.h"

namespace sdk::vibration {

void RumblePatternPlayer::Play(std::vector<Pulse> _pulses, RumbleFunc _rumble) {
  pulses = std::move(_pulses);
  rumble = std::move(_rumble);
  BeginFrame();  // what is due now starts now, not a frame late
}

void RumblePatternPlayer::BeginFrame() {
  const double now = eng::Time::realtimeSinceStartup;
  size_t due = 0;
  // Stops at the first pulse not yet due, so the list must be in start order.
  while (due < pulses.size() && pulses[due].startSeconds <= now + 1e-9) {
    if (rumble) rumble(pulses[due].strength, pulses[due].milliseconds);
    ++due;
  }
  pulses.erase(pulses.begin(), pulses.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace sdk::vibration
