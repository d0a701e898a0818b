#pragma once
// Generates one arena from a seed and a difficulty in [0, 1]: walls enclosing a small arena,
// blocks, a skittle formation, the ball's start and the key's place. The same seed and
// difficulty always give the same arena.
#include <cstdint>
#include <optional>

#include "level/level_data.h"

namespace designer {

// The arena, or nullopt when no layout passing the check was found in a bounded number of tries.
std::optional<level::LevelData> GenerateArena(uint64_t _seed, float _difficulty);

// Difficulty of the arena at level-file index `_index` in a set of `_count` (levels of three
// sublevels, each sublevel a little harder than the one before).
float DifficultyForIndex(int _index, int _count);

}  // namespace designer
