/*
 * Drives the vibration plug-in through handles kept in static fields. Every request first passes
 * EnsureInitialized(), which runs Initialize() until one attempt succeeds; from then on the kept
 * manager handle is reused. Initialize() publishes its results only after every step has worked,
 * and Reset() returns the class to the point where the next request sets it up again.
 */
#include "core/vibration_android.h"

#include "sdk/vibration/plugin_classes.h"

namespace Lumo::Vibrate {

void VibrationAndroid::Initialize() {
  eng::AndroidBridge& bridge = eng::AndroidBridge::Get();

  // Opening the class only tests that it exists: the field is read by class name, so the handle is
  // released at once.
  eng::AndroidObject playerClass = bridge.OpenClass(sdk::vibration::PLAYER_CLASS).Object();
  eng::AndroidObject activity;
  if (playerClass) {
    activity = bridge.GetStaticField(sdk::vibration::PLAYER_CLASS, sdk::vibration::PLAYER_ACTIVITY_FIELD,
                                     eng::AndroidType::OBJECT)
                   .Object();
    bridge.Release(playerClass);
  }
  if (!activity) return;

  eng::AndroidObject pluginClass = bridge.OpenClass(sdk::vibration::PLUGIN_CLASS).Object();
  eng::AndroidObject manager;
  if (pluginClass)
    manager = bridge.CallStatic(sdk::vibration::PLUGIN_CLASS, "Instance", eng::AndroidType::OBJECT).Object();
  // Init returns nothing, so `available` is the sole sign that the call went through.
  bool ready = manager && bridge.Call(manager, "Init", eng::AndroidType::VOID, {activity}).available;
  eng::AndroidResult hasVibrator, hasAmplitude;
  if (ready) {
    hasVibrator = bridge.Call(manager, "HasVibrator", eng::AndroidType::BOOL);
    hasAmplitude = bridge.Call(manager, "HasAmplitudeControl", eng::AndroidType::BOOL);
    ready = hasVibrator.available && hasAmplitude.available;
  }
  // Reached on success and failure alike, since the manager is called through its own handle and
  // the class handle is no longer needed.
  bridge.Release(pluginClass);
  if (!ready) {
    // Nothing is kept from a failed attempt, so the retry starts clean and no handle leaks.
    bridge.Release(manager);
    bridge.Release(activity);
    return;
  }
  mActivityContext = activity;
  mAndroidNativeVibratorJavaObject = manager;
  // An answer that can't be read as a bool counts as "no", without failing the set-up.
  mHasVibrator = hasVibrator.As<bool>().value_or(false);
  mHasAmplitudeControl = hasAmplitude.As<bool>().value_or(false);
  mInitialized = true;
}

bool VibrationAndroid::EnsureInitialized() {
  if (!mInitialized) Initialize();
  return mInitialized;
}

void VibrationAndroid::Vibrate(int64_t _milliseconds, int32_t _amplitude) {
  if (!EnsureInitialized()) return;
  eng::AndroidBridge::Get().Call(mAndroidNativeVibratorJavaObject, "VibrateOneShot", eng::AndroidType::VOID,
                                 {_milliseconds, _amplitude});
}

void VibrationAndroid::Vibrate(const std::vector<int64_t>& _pattern, const std::vector<int32_t>& _amplitudes,
                               int32_t _repeat) {
  if (!EnsureInitialized()) return;
  eng::AndroidBridge::Get().Call(mAndroidNativeVibratorJavaObject, "VibratePattern", eng::AndroidType::VOID,
                                 {_pattern, _amplitudes, _repeat});
}

void VibrationAndroid::Cancel() {
  if (!EnsureInitialized()) return;
  eng::AndroidBridge::Get().Call(mAndroidNativeVibratorJavaObject, "CancelVibration", eng::AndroidType::VOID);
}

// False means either that the device has no vibrator or that the set-up failed; mInitialized tells
// the two apart.
bool VibrationAndroid::HasVibrator() {
  EnsureInitialized();
  return mHasVibrator;
}

bool VibrationAndroid::HasAmplitudeControl() {
  EnsureInitialized();
  return mHasAmplitudeControl;
}

void VibrationAndroid::Reset() {
  // The two handles are held only while mInitialized is true, so there is nothing to release
  // otherwise.
  if (mInitialized) {
    eng::AndroidBridge::Get().Release(mAndroidNativeVibratorJavaObject);
    eng::AndroidBridge::Get().Release(mActivityContext);
  }
  mActivityContext = {};
  mAndroidNativeVibratorJavaObject = {};
  mInitialized = mHasVibrator = mHasAmplitudeControl = false;
}

}  // namespace Lumo::Vibrate
