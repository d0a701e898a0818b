#include "platform/device_platform_name.h"

namespace Nook {
// TODO(services): read eng::Device's platform name once the device service lands.
std::string DevicePlatformName() { return "Linux"; }
}  // namespace Nook
