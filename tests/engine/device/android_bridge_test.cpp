/*
 * Drives the Android bridge on the desktop, first with its default implementation, then with a
 * fake that records requests. With the fake installed, calls on the bridge reach Handle as
 * AndroidCall values, and the AndroidResult it returns goes back to the caller. The installed
 * bridge is shared by the whole process, so a test that sets one must not leave it behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/android_bridge.h"

using eng::AndroidBridge;
using eng::AndroidCall;
using eng::AndroidCallKind;
using eng::AndroidObject;
using eng::AndroidResult;
using eng::AndroidType;

namespace {
// Records every request and answers objects for OBJECT requests, true for BOOL ones.
class RecordingBridge : public AndroidBridge {
 public:
  // Borrowed from the test, which still reads it after the bridge that fills it has been handed
  // back.
  std::vector<AndroidCall>* calls;
  explicit RecordingBridge(std::vector<AndroidCall>* _calls) : calls(_calls) {}
  AndroidResult Handle(const AndroidCall& _call) override {
    calls->push_back(_call);
    switch (_call.returns) {
      // The handle is the count after the push, so it is never zero: the first request gets 1,
      // which keeps it distinct from an empty handle.
      case AndroidType::OBJECT: return AndroidResult::Of(AndroidObject{calls->size()});
      case AndroidType::BOOL: return AndroidResult::Of(true);
      default: return AndroidResult::Of({});
    }
  }
};

class AndroidBridgeTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so no later test meets a fake pointing at a dead
  // vector.
  void TearDown() override { AndroidBridge::Set(nullptr); }
};
}  // namespace

TEST_F(AndroidBridgeTest, TheDesktopAnswersEveryCallNotAvailable) {
  eng::LogCapture log;
  AndroidBridge& b = AndroidBridge::Get();
  const AndroidResult results[] = {
      b.OpenClass("com.example.Player"),
      b.GetStaticField("com.example.Player", "currentActivity", AndroidType::OBJECT),
      b.CallStatic("com.example.Vibrator", "Instance", AndroidType::OBJECT),
      b.Call(AndroidObject{7}, "HasVibrator", AndroidType::BOOL),
  };
  for (const AndroidResult& r : results) {
    EXPECT_FALSE(r.available);
    EXPECT_FALSE(r.Object());
    EXPECT_FALSE(r.As<bool>());
  }
  b.Release(AndroidObject{7});
  // One line for each of the four calls above; Release logs nothing.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains("ANDROID: no Android runtime: com.example.Vibrator.Instance()"));
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::DEBUG);
}

TEST_F(AndroidBridgeTest, AnInstalledBridgeGetsTypedCallsInOrder) {
  std::vector<AndroidCall> calls;
  EXPECT_EQ(AndroidBridge::Set(std::make_unique<RecordingBridge>(&calls)), nullptr);

  AndroidBridge& b = AndroidBridge::Get();
  AndroidObject manager = b.CallStatic("com.example.Vibrator", "Instance", AndroidType::OBJECT).Object();
  ASSERT_TRUE(manager);
  EXPECT_EQ(b.Call(manager, "HasVibrator", AndroidType::BOOL).As<bool>(), true);
  // The answer holds a bool, and asking for another type gives nullopt instead of converting it.
  EXPECT_EQ(b.Call(manager, "HasVibrator", AndroidType::BOOL).As<int32_t>(), std::nullopt);  // typed
  b.Call(manager, "VibrateOneShot", AndroidType::VOID, {int64_t{70}, int32_t{140}});
  b.Call(manager, "VibratePattern", AndroidType::VOID,
         {std::vector<int64_t>{20, 20, 20}, std::vector<int32_t>{50, 50, 50}, int32_t{-1}});
  b.Release(AndroidObject{});  // an empty handle is not sent
  b.Release(manager);

  // One static call, two HasVibrator calls, two vibrations and one release. The empty handle would
  // have made it seven.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, AndroidCallKind::CALL_STATIC);
  EXPECT_EQ(calls[0].className, "com.example.Vibrator");
  EXPECT_EQ(calls[3].member, "VibrateOneShot");
  EXPECT_EQ(calls[3].object, manager);
  EXPECT_EQ(calls[3].args, (std::vector<eng::AndroidValue>{int64_t{70}, int32_t{140}}));
  EXPECT_EQ(std::get<std::vector<int64_t>>(calls[4].args[0]), (std::vector<int64_t>{20, 20, 20}));
  EXPECT_EQ(calls[5].kind, AndroidCallKind::RELEASE);

  // Putting the desktop back hands over the fake.
  EXPECT_NE(AndroidBridge::Set(nullptr), nullptr);
  EXPECT_FALSE(AndroidBridge::Get().CallStatic("com.example.Vibrator", "Instance", AndroidType::OBJECT).available);
  EXPECT_EQ(calls.size(), 6u);
}
