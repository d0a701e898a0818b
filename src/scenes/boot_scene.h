#pragma once
// The first scene: the game's name and a progress bar while the game scene loads in the
// background, then the switch to it. It needs no painted sprite, since painting them is part of
// the load it shows.
#include <string>

namespace scenes {

inline constexpr const char* BOOT_SCENE = "Boot";

// Builds the loading screen; `_nextScene` is the scene it loads (the game scene, unless a test
// asks for another), falling back to the game scene when that name is unknown.
void BuildBootScene(const std::string& _nextScene);

}  // namespace scenes
