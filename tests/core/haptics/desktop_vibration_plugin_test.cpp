// The desktop plug-in behind the bridge: gamepad rumbles for the three vibrations.
#include <gtest/gtest.h>

#include "core/vibrate_manager.h"
#include "core/vibration_android.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/time/time.h"
#include "sdk/vibration/desktop_vibration_plugin.h"

namespace {

using Lumo::Vibrate::VibrateManager;
using Lumo::Vibrate::VibrationAndroid;

// Runs vibrations through the desktop plug-in with a pretend gamepad and records what the pad
// would have been told to do. The plug-in gets two callbacks from the fixture: one says whether a
// pad is present, the other stores strength, length and real time as a Rumble. Tests vibrate, step
// the world when a pattern needs time to play out, then compare the list. Equality is defaulted so
// that whole lists can be compared at once.
struct Rumble {
  double at;
  float strength;
  int milliseconds;
  bool operator==(const Rumble&) const = default;
};

class DesktopVibration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Real time has to start at zero, since the tests compare the recorded times with absolute
    // values.
    eng::Time::Reset();
    eng::Prefs::SetStore(&store);
    VibrationAndroid::Reset();
    eng::AndroidBridge::Set(std::make_unique<sdk::vibration::DesktopVibrationPlugin>(
        [this] { return gamepad; },
        [this](float _s, int _ms) {
          if (gamepad) rumbles.push_back({eng::Time::realtimeSinceStartup, _s, _ms});
          return gamepad;
        }));
    world.CreateScene("Test");
  }
  void TearDown() override {
    VibrationAndroid::Reset();
    // The plug-in's callbacks capture this fixture, so it is taken off the bridge before the
    // fixture goes away.
    eng::AndroidBridge::Set(nullptr);
    eng::Prefs::SetStore(nullptr);
  }

  eng::MemoryPrefsStore store;
  eng::World world;
  bool gamepad = true;
  std::vector<Rumble> rumbles;
};

TEST_F(DesktopVibration, OneShotsRumbleWithTheirLengthAndAmplitude) {
  VibrateManager::VibratePop();
  VibrateManager::VibratePeek();
  ASSERT_EQ(rumbles.size(), 2u);
  EXPECT_EQ(rumbles[0].milliseconds, 55);
  EXPECT_FLOAT_EQ(rumbles[0].strength, 75.0f / 255);
  EXPECT_EQ(rumbles[1].milliseconds, 70);
  EXPECT_FLOAT_EQ(rumbles[1].strength, 140.0f / 255);
  EXPECT_TRUE(VibrationAndroid::HasVibrator());
}

TEST_F(DesktopVibration, TheRefusalIsATriplePulseInRealTime) {
  eng::Time::timeScale = 0.0f;  // a paused game still plays the pattern out
  VibrateManager::VibrateNope();
  // The third pulse is due at 80 ms; the cap of 600 one-millisecond steps only keeps a failing run
  // from looping forever.
  for (int i = 0; i < 600 && rumbles.size() < 3; ++i) world.Step(0.001f);
  ASSERT_EQ(rumbles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // A 20 ms pulse and a 20 ms gap put the starts at 0, 40 and 80 ms. The tolerance leaves room
    // for one 1 ms step.
    EXPECT_NEAR(rumbles[i].at, 0.040 * i, 0.0015);
    EXPECT_EQ(rumbles[i].milliseconds, 20);
    EXPECT_FLOAT_EQ(rumbles[i].strength, 50.0f / 255);
  }
}

TEST_F(DesktopVibration, CancelStopsTheRumbleAndTheRestOfAPattern) {
  VibrateManager::VibrateNope();
  VibrationAndroid::Cancel();
  // These 100 ms run past the 40 and 80 ms starts of the remaining pulses, so a pattern that was
  // still alive would add entries. The zero-strength entry is the stop itself.
  for (int i = 0; i < 10; ++i) world.Step(0.01f);
  EXPECT_EQ(rumbles, (std::vector<Rumble>{{0.0, 50.0f / 255, 20}, {0.0, 0.0f, 0}}));
}

TEST_F(DesktopVibration, WithoutAGamepadThereIsNoVibratorAndNothingHappens) {
  gamepad = false;
  VibrateManager::VibratePop();
  // Set-up succeeds even with no pad; only the vibrator query reports that it is absent.
  EXPECT_TRUE(VibrationAndroid::mInitialized);
  EXPECT_FALSE(VibrationAndroid::HasVibrator());
  EXPECT_TRUE(rumbles.empty());
}

TEST_F(DesktopVibration, OtherAndroidCallsAreStillNotAvailable) {
  eng::AndroidBridge& bridge = eng::AndroidBridge::Get();
  EXPECT_FALSE(bridge.OpenClass("org.example.Other").available);
  EXPECT_FALSE(bridge.CallStatic("org.example.Other", "Instance", eng::AndroidType::OBJECT).available);
  EXPECT_FALSE(bridge.Call(sdk::vibration::DesktopVibrationPlugin::MANAGER_HANDLE, "Unknown",
                           eng::AndroidType::VOID).available);
}

}  // namespace
