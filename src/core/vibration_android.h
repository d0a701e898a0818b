#pragma once
// The bridge to the Android vibration plug-in, reached by name through the engine's Android
// bridge. Set up lazily by the first vibration, cancellation or query; a failed set-up leaves it
// not set up, that request does nothing, and the next one tries again. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/device/android_bridge.h"

namespace Lumo::Vibrate {

class VibrationAndroid {
 public:
  static inline eng::AndroidObject mActivityContext;
  static inline eng::AndroidObject mAndroidNativeVibratorJavaObject;
  static inline bool mInitialized = false;
  static inline bool mHasVibrator = false;
  static inline bool mHasAmplitudeControl = false;

  // Opens the player's activity and the plug-in's manager, and asks what the device can do.
  static void Initialize();
  // One vibration of `_milliseconds` at `_amplitude` (the plug-in's scale, passed unchanged).
  static void Vibrate(int64_t _milliseconds, int32_t _amplitude);
  // A pattern of segment lengths in milliseconds with their amplitudes; `_repeat` -1 plays it once.
  static void Vibrate(const std::vector<int64_t>& _pattern, const std::vector<int32_t>& _amplitudes, int32_t _repeat);
  static void Cancel();
  static bool HasVibrator();
  static bool HasAmplitudeControl();

  // Back to not set up, handles released (a new run; tests swap bridges).
  static void Reset();

 private:
  static bool EnsureInitialized();
};

}  // namespace Lumo::Vibrate
