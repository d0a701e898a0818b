#pragma once
// The expensive preparation of the game scene, as load steps the loading screen shows.
#include <vector>

#include "engine/scene/scene_load_steps.h"

namespace scenes {

std::vector<eng::SceneLoadStep> GameSceneLoadSteps();

}  // namespace scenes
