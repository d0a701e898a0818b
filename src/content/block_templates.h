#pragma once
// The five block kinds of arena_metrics.h ("cube", "cylinder", "prism", "bar", "disc") as
// templates: the root sits on the floor at the block's footprint centre, a child "Mesh" carries
// the one mesh renderer (the spawner gives it the arena's material), and static colliders on
// the "Wall" layer match the kind's size so the ball and the aim line reflect off it.
#include "level/spawner.h"

namespace content {

// Builds block kind `_id` (0..BLOCK_KIND_COUNT-1) under `_parent`; returns its root.
eng::GameObject* CreateBlock(int _id, eng::Transform* _parent);
// One template per kind, in BLOCK_KINDS order: the spawner's blocksPrefabs.
std::vector<level::ObjectTemplate> BlockTemplates();

}  // namespace content
