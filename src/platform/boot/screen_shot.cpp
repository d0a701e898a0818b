/*
 * Saves a screenshot on the frame space goes down, with a file name made from the local time.
 */
#include "platform/boot/screen_shot.h"

#include <chrono>
#include <cstdint>
#include <ctime>

#include "engine/device/device.h"
#include "engine/input/input.h"

namespace platform {

std::string ScreenShot::FileName(long long _localTicks) {
  const auto ticks = static_cast<uint64_t>(_localTicks);
  // XOR of the high and low 32 bits, read as signed, so a name may contain a minus sign. Ticks of
  // 4294967298 have halves 1 and 2 and give "screenshot3.png".
  const auto hash = static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
  return "screenshot" + std::to_string(hash) + ".png";
}

long long ScreenShot::LocalTicksNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds from the Unix epoch to year 1, plus the zone's offset: the local wall-clock time.
  constexpr long long EPOCH_FROM_YEAR_ONE = 62135596800LL;
  const long long micros = duration_cast<microseconds>(now.time_since_epoch()).count();
  // Microseconds times 10 are 100 ns ticks. The Unix epoch in a zone one hour ahead gives
  // 621356004000000000.
  return (micros + (EPOCH_FROM_YEAR_ONE + local.tm_gmtoff) * 1000000LL) * 10LL;
}

void ScreenShot::Update() {
  if (!eng::Input::GetKeyDown(eng::Key::SPACE)) return;
  eng::Device::CaptureScreenshot(FileName(LocalTicksNow()), multiply);
  ++i;
}

}  // namespace platform
