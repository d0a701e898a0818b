#pragma once
// The running platform's name as the analytics user property records it ("Android" on phones).
#include <string>

namespace Nook {
std::string DevicePlatformName();
}  // namespace Nook
