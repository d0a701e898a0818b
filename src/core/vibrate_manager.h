#pragma once
// The player's vibration switch ("Vibrate" in the key store) and the game's three vibrations:
// VibratePop (light), VibratePeek (stronger) and VibrateNope (a short triple pulse for a refusal).
// With the switch off nothing reaches the plug-in. Main thread only.
#include "core/singleton.h"

namespace Lumo::Vibrate {

class VibrateManager : public core::Singleton<VibrateManager> {
 public:
  // The vibrations, in milliseconds and the plug-in's amplitude scale.
  static inline constexpr int64_t POP_MILLISECONDS = 55;
  static inline constexpr int32_t POP_AMPLITUDE = 75;
  static inline constexpr int64_t PEEK_MILLISECONDS = 70;
  static inline constexpr int32_t PEEK_AMPLITUDE = 140;

  static void VibratePop();
  static void VibratePeek();
  static void VibrateNope();

  // Flips the switch and stores it as 1 or 0.
  void ChangeVibrate();
  void SetCancelOnPause(bool _enable) { cancelOnPause = _enable; }
  // The switch in force; false until the component wakes.
  bool IsVibrate() const { return isVibrate; }
  void SetIsVibrate(bool _isVibrate) { isVibrate = _isVibrate; }

  void Awake() override;
  void OnApplicationPause(bool _paused) override;
  void OnDestroy() override;

 private:
  bool isVibrate = false;
  bool cancelOnPause = true;
};

}  // namespace Lumo::Vibrate
