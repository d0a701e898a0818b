#pragma once
// The desktop stand-in of the Android vibration plug-in. Installed as the Android bridge, it
// answers the player's activity and the plug-in's calls by rumbling a connected gamepad
// (strength = amplitude / 255), and hands every other call to the desktop bridge, which has no
// Android runtime. Without a gamepad it reports no vibrator and the vibrations do nothing.
// A pattern plays each segment as a pulse followed by an equal pause, so [20, 20, 20] is a
// triple pulse; it always plays once (a repeating pattern would never end on a gamepad).
// Main thread only.
#include <functional>

#include "engine/device/android_bridge.h"

namespace sdk::vibration {

class DesktopVibrationPlugin final : public eng::AndroidBridge {
 public:
  using ConnectedFunc = std::function<bool()>;
  // Strength 0..1 (0 stops), milliseconds; false when nothing took it.
  using RumbleFunc = std::function<bool(float, int)>;

  // Rumbles through eng::Input's gamepads.
  DesktopVibrationPlugin();
  // Rumbles through the given functions (tests).
  DesktopVibrationPlugin(ConnectedFunc _connected, RumbleFunc _rumble);

  eng::AndroidResult Handle(const eng::AndroidCall& _call) override;

  // Handles this plug-in gives out.
  static constexpr eng::AndroidObject PLAYER_CLASS_HANDLE{1};
  static constexpr eng::AndroidObject PLUGIN_CLASS_HANDLE{2};
  static constexpr eng::AndroidObject ACTIVITY_HANDLE{3};
  static constexpr eng::AndroidObject MANAGER_HANDLE{4};

 private:
  eng::AndroidResult CallManager(const eng::AndroidCall& _call);
  void PlayPattern(const std::vector<int64_t>& _timings, const std::vector<int32_t>& _amplitudes);

  ConnectedFunc connected;
  RumbleFunc rumble;
  eng::DesktopAndroidBridge desktop;
};

// Installs the plug-in as the Android bridge unless another bridge (a test's fake) is installed.
void InstallDesktopPluginIfNoBridge();

}  // namespace sdk::vibration
