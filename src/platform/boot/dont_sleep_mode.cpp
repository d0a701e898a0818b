/*
 * Turns off the device's sleep timeout once, when the component starts.
 */
#include "platform/boot/dont_sleep_mode.h"

#include "engine/device/device.h"

namespace platform {

void DontSleepMode::Start() { eng::Device::SetSleepTimeout(eng::Device::NEVER_SLEEP); }

}  // namespace platform
