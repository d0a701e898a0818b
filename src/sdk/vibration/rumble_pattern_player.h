#pragma once
// Plays the later pulses of a vibration pattern on the gamepad, frame by frame in real time, so
// a pause in the game (time scale 0) does not stretch a pattern that is already under way.
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace sdk::vibration {

class RumblePatternPlayer final : public eng::FrameSystem {
 public:
  struct Pulse {
    double startSeconds;  // real time (eng::Time::realtimeSinceStartup)
    float strength;       // 0..1
    int milliseconds;
  };
  using RumbleFunc = std::function<bool(float, int)>;

  // Replaces whatever was still to play.
  void Play(std::vector<Pulse> _pulses, RumbleFunc _rumble);
  void Clear() { pulses.clear(); }
  bool Playing() const { return !pulses.empty(); }

  void BeginFrame() override;

 private:
  std::vector<Pulse> pulses;  // in start order
  RumbleFunc rumble;
};

}  // namespace sdk::vibration
