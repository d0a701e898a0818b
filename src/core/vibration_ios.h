#pragma once
// The iOS counterpart of the vibration bridge: there is no vibrator to talk to.
namespace Lumo::Vibrate {

class VibrationIOS {
 public:
  static bool HasVibrator() { return false; }
};

}  // namespace Lumo::Vibrate
