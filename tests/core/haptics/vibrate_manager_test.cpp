// The vibration switch and the plug-in calls the three vibrations make.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/haptics/recording_bridge.h"
#include "core/save_manager.h"
#include "core/vibrate_manager.h"
#include "core/vibration_android.h"
#include "core/vibration_ios.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"

namespace {

using Lumo::Vibrate::VibrateManager;
using Lumo::Vibrate::VibrationAndroid;

// Checks the exact calls that vibrations, pausing and destruction send through the Android bridge,
// using a RecordingBridge in place of a device. A test drives VibrateManager, which goes through
// VibrationAndroid, and then reads the recorded calls back. The first use sets the plug-in up and
// later uses rely on that, so VibrationAndroid is reset around each test. The saved switch lives
// in an in-memory store, which starts every test empty.
class Haptics : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::SetStore(&store);
    Lumo::Save::SaveManager::ResetRuntimeState();
    VibrationAndroid::Reset();
    auto fake = std::make_unique<RecordingBridge>();
    // Ownership moves to the bridge two lines down, so this raw pointer is good only while the
    // fake stays installed.
    bridge = fake.get();
    eng::AndroidBridge::Set(std::move(fake));
    world.CreateScene("Test");
  }
  void TearDown() override {
    VibrationAndroid::Reset();
    eng::AndroidBridge::Set(nullptr);
    eng::Prefs::SetStore(nullptr);
  }

  eng::MemoryPrefsStore store;
  eng::World world;
  RecordingBridge* bridge = nullptr;
};

TEST_F(Haptics, TheFirstVibrationSetsTheBridgeUpInOrderAndTheSecondOnlyVibrates) {
  VibrateManager::VibratePeek();
  EXPECT_EQ(bridge->Methods(),
            (std::vector<std::string>{"Instance", "Init", "HasVibrator", "HasAmplitudeControl", "VibrateOneShot"}));
  // The length is a 64-bit value and the amplitude a 32-bit one; the integer type is part of the
  // comparison, not just the number.
  EXPECT_EQ(bridge->Last().args, (std::vector<eng::AndroidValue>{int64_t{70}, int32_t{140}}));
  // The activity read from the player class is what Init is given.
  EXPECT_EQ(bridge->calls[1].kind, eng::AndroidCallKind::GET_STATIC_FIELD);
  auto init = std::find_if(bridge->calls.begin(), bridge->calls.end(), [](auto& c) { return c.member == "Init"; });
  ASSERT_NE(init, bridge->calls.end());
  // 20 is the handle the fake answers for a static field read, which ties the argument to the
  // activity.
  EXPECT_EQ(init->args, (std::vector<eng::AndroidValue>{eng::AndroidObject{20}}));
  EXPECT_TRUE(VibrationAndroid::mInitialized);
  EXPECT_TRUE(VibrationAndroid::HasVibrator());

  bridge->calls.clear();
  VibrateManager::VibratePeek();
  EXPECT_EQ(bridge->Methods(), (std::vector<std::string>{"VibrateOneShot"}));
  // Methods() leaves out class opens, field reads and releases, so the raw count is what proves
  // that none of the set-up was repeated.
  EXPECT_EQ(bridge->calls.size(), 1u);
}

TEST_F(Haptics, EachVibrationPassesItsValuesWithTheirIntegerWidths) {
  struct Case {
    void (*vibrate)();
    std::string method;
    std::vector<eng::AndroidValue> args;
  };
  const std::vector<Case> cases = {
      {&VibrateManager::VibratePop, "VibrateOneShot", {int64_t{55}, int32_t{75}}},
      {&VibrateManager::VibratePeek, "VibrateOneShot", {int64_t{70}, int32_t{140}}},
      {&VibrateManager::VibrateNope,
       "VibratePattern",
       {std::vector<int64_t>{20, 20, 20}, std::vector<int32_t>{50, 50, 50}, int32_t{-1}}},
  };
  // The bridge is shared by all three cases. Only the newest call is inspected, so the set-up
  // calls made by the first case do not disturb the result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    c.vibrate();
    EXPECT_EQ(bridge->Last().member, c.method);
    EXPECT_EQ(bridge->Last().args, c.args);
  }
}

TEST_F(Haptics, WithTheSwitchOffThePlugInIsNeverTouched) {
  // No SaveManager has claimed a prefix here, so the switch is stored under its bare name.
  store.SetInt("Vibrate", 0);
  VibrateManager::VibratePop();
  VibrateManager::VibratePeek();
  VibrateManager::VibrateNope();
  EXPECT_TRUE(bridge->calls.empty());
  EXPECT_FALSE(VibrationAndroid::mInitialized);
}

TEST_F(Haptics, ChangeVibrateOnAFreshInstallTurnsItOffAndStoresZero) {
  VibrateManager* manager = VibrateManager::Instance();
  EXPECT_TRUE(manager->IsVibrate());
  manager->ChangeVibrate();
  EXPECT_FALSE(manager->IsVibrate());
  // The default of -1 tells a stored zero apart from a key that was never written.
  EXPECT_EQ(store.GetInt("Vibrate", -1), 0);
  manager->ChangeVibrate();
  EXPECT_EQ(store.GetInt("Vibrate", -1), 1);
}

TEST_F(Haptics, PausingCancelsUnlessToldNotTo) {
  // Fetching the instance first puts a manager in the world to receive the pause message.
  VibrateManager* manager = VibrateManager::Instance();
  world.SendApplicationPause(true);
  EXPECT_EQ(bridge->Last().member, "CancelVibration");

  bridge->calls.clear();
  world.SendApplicationPause(false);  // resuming does nothing
  manager->SetCancelOnPause(false);
  world.SendApplicationPause(true);
  // The list was cleared before the resume, so this one check covers both the resume and the
  // second pause.
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(Haptics, DestroyingTheManagerFirstSetsTheBridgeUpThenCancels) {
  eng::Destroy(VibrateManager::Instance()->gameObject);
  // The destruction is carried out during this step. Nothing has vibrated yet, so the cancel has
  // to set the plug-in up before it can reach it.
  world.Step(1.0f / 60);
  EXPECT_EQ(bridge->Methods(),
            (std::vector<std::string>{"Instance", "Init", "HasVibrator", "HasAmplitudeControl", "CancelVibration"}));
}

TEST_F(Haptics, AFailedSetUpVibratesNothingLeaksNothingAndIsRetried) {
  bridge->pluginPresent = false;
  VibrateManager::VibratePop();
  EXPECT_FALSE(VibrationAndroid::mInitialized);
  // The plug-in class opens but yields no instance, so set-up ends there and neither Init nor the
  // vibration follows.
  EXPECT_EQ(bridge->Methods(), (std::vector<std::string>{"Instance"}));
  // Every handle that was handed out went back.
  int opened = 0, released = 0;
  // Only successful opens and field reads count as handed out; the refused "Instance" call
  // returned no object to release.
  for (const auto& c : bridge->calls) {
    if (c.kind == eng::AndroidCallKind::OPEN_CLASS || c.kind == eng::AndroidCallKind::GET_STATIC_FIELD) ++opened;
    if (c.kind == eng::AndroidCallKind::RELEASE) ++released;
  }
  EXPECT_EQ(opened, 3);  // the player class, its activity and the plug-in class
  EXPECT_EQ(released, 3);

  // With the plug-in back, the complete sequence has to run again, which shows that the failure
  // was not remembered.
  bridge->calls.clear();
  bridge->pluginPresent = true;
  VibrateManager::VibratePop();
  EXPECT_EQ(bridge->Methods(),
            (std::vector<std::string>{"Instance", "Init", "HasVibrator", "HasAmplitudeControl", "VibrateOneShot"}));
}

TEST_F(Haptics, WithoutAVibratorTheCallsStillGoToThePlugIn) {
  bridge->hasVibrator = false;
  VibrateManager::VibratePop();
  EXPECT_FALSE(VibrationAndroid::HasVibrator());
  // The fake answers both boolean queries from hasVibrator, so amplitude control is reported
  // missing as well.
  EXPECT_FALSE(VibrationAndroid::HasAmplitudeControl());
  EXPECT_EQ(bridge->Last().member, "VibrateOneShot");
  EXPECT_FALSE(Lumo::Vibrate::VibrationIOS::HasVibrator());
}

}  // namespace
