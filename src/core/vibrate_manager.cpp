/*
 * Gates the game's vibrations behind one switch: the static calls reach the component through
 * Instance(), test the switch and pass fixed strengths to VibrationAndroid. Awake must run first,
 * because it loads the stored switch.
 */
#include "core/vibrate_manager.h"

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/vibration_android.h"
#include "sdk/vibration/desktop_vibration_plugin.h"

namespace Lumo::Vibrate {

void VibrateManager::VibratePop() {
  if (Instance()->IsVibrate()) VibrationAndroid::Vibrate(POP_MILLISECONDS, POP_AMPLITUDE);
}

void VibrateManager::VibratePeek() {
  if (Instance()->IsVibrate()) VibrationAndroid::Vibrate(PEEK_MILLISECONDS, PEEK_AMPLITUDE);
}

void VibrateManager::VibrateNope() {
  // Three segments of 20 ms, all at amplitude 50; the two lists pair up by position.
  if (Instance()->IsVibrate()) VibrationAndroid::Vibrate({20, 20, 20}, {50, 50, 50}, -1);
}

void VibrateManager::ChangeVibrate() {
  isVibrate = !isVibrate;
  Save::SaveManager::SetKey(core::keys::VIBRATE, isVibrate ? 1 : 0);
}

void VibrateManager::Awake() {
  // The desktop has no Android runtime: its plug-in stands in, unless a bridge is already set.
  sdk::vibration::InstallDesktopPluginIfNoBridge();
  // With nothing stored the default 1 applies, so vibration starts switched on.
  isVibrate = Save::SaveManager::GetKey(core::keys::VIBRATE, 1) == 1;
}

void VibrateManager::OnApplicationPause(bool _paused) {
  if (_paused && cancelOnPause) VibrationAndroid::Cancel();
}

void VibrateManager::OnDestroy() { VibrationAndroid::Cancel(); }

}  // namespace Lumo::Vibrate
