#pragma once
// The game's page in the store: "market://details?id=" and the application identifier. Every
// platform gets the Android link; the device's URL opener hands it on without a shell.
#include <string>

#include "engine/device/device.h"

namespace platform {

inline std::string StorePageUrl() { return "market://details?id=" + eng::Device::ApplicationIdentifier(); }

}  // namespace platform
