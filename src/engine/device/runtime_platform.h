#pragma once
// The platform the game runs on. Game code branches on ANDROID and IPHONE; every desktop is
// neither.
#include <string_view>

namespace eng {

enum class RuntimePlatform { ANDROID, IPHONE, LINUX, WINDOWS, MACOS, OTHER_DESKTOP };

// "Android", "iOS", "Linux", "Windows", "macOS", "Desktop".
std::string_view PlatformName(RuntimePlatform _platform);

}  // namespace eng
