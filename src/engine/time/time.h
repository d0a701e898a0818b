#pragma once
// Game time and real time, advanced once per frame by the world.
// Game time runs at `timeScale` (0 pauses it: interstitial adverts do); real time never pauses.

namespace eng {

struct Time {
  // Seconds of game time of this frame (unscaledDeltaTime x timeScale).
  static inline float deltaTime = 0.0f;
  // Seconds of real time of this frame, clamped to maximumDeltaTime so a stall does not explode.
  static inline float unscaledDeltaTime = 0.0f;
  // Game seconds since the world started.
  static inline double time = 0.0;
  // Real seconds since the world started (unclamped).
  static inline double realtimeSinceStartup = 0.0;
  // Real seconds since start, clamped per frame like unscaledDeltaTime.
  static inline double unscaledTime = 0.0;
  static inline long long frameCount = 0;
  static inline float timeScale = 1.0f;
  // Physics step, seconds of game time; usually 1/60.
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  // Longest frame the game simulates; a longer real frame is simulated as this long.
  static inline float maximumDeltaTime = 1.0f / 3.0f;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = realtimeSinceStartup = unscaledTime = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
  }
};

}  // namespace eng
