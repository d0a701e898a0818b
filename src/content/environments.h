#pragma once
// The arena surroundings, one per level: a ground slab with a static floor collider (Default
// layer), a checkered arena floor, and themed props around the arena (meadow, desert, snow,
// candy). Origin at the level holder; the ground spans LEVEL_SPACING along x so neighbouring
// arenas meet without overlapping.
#include "level/spawner.h"

namespace content {

inline constexpr float LEVEL_SPACING = 30.0f;  // the spawner's levelOffset.x
inline constexpr int ENVIRONMENT_COUNT = 4;

// Builds environment `_index` (0..ENVIRONMENT_COUNT-1) under `_parent`; returns its root.
eng::GameObject* CreateEnvironment(int _index, eng::Transform* _parent);
// The spawner's environmentsPrefab.
std::vector<level::ObjectTemplate> EnvironmentTemplates();

}  // namespace content
