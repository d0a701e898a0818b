#pragma once
// The designer's check of one arena: nothing overlaps, the ball and the key lie inside the walls
// with room around them. Works on footprints in the floor plane (x, z), from the block kinds
// and sizes in level/arena_metrics.h.
#include <string>
#include <vector>

#include "level/level_data.h"

namespace level::arena_check {

// Problems found, one readable line each; empty when the arena is sound.
std::vector<std::string> Check(const level::LevelData& _data);

// The part of Check the game applies to every arena it loads: the ball, the key and every skittle
// stand inside the walls, between the floor and the top of the walls. An arena failing it cannot
// be played (the ball would start outside), so the game replaces it as it does an unreadable one.
std::vector<std::string> CheckPlacement(const level::LevelData& _data);

// True when every ray from `_point` along the floor meets a wall within the largest arena size.
bool IsEnclosed(const level::LevelData& _data, float _x, float _z);

}  // namespace level::arena_check
