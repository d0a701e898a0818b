#pragma once
// Sizes shared by the arena templates, the level designer and its checks (world units).
// Arenas are authored around the holder's origin: x across the screen, z up the screen.
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

// One wall segment (the wall template): long along its local x.
inline constexpr glm::vec3 WALL_SIZE{3.0f, 1.2f, 0.5f};
inline constexpr float BALL_RADIUS = 0.5f;
inline constexpr float SKITTLE_RADIUS = 0.5f;
inline constexpr float SKITTLE_HEIGHT = 2.0f;
inline constexpr float KEY_RADIUS = 0.5f;
// Largest arena the camera frames well on a portrait screen (inner size, x by z).
inline constexpr float ARENA_MAX_WIDTH = 14.0f;
inline constexpr float ARENA_MAX_DEPTH = 20.0f;

enum class BlockShape { BOX, CYLINDER, PRISM };

// A block kind: the template `blocksPrefabs[id]` builds one of these, resting on the floor.
struct BlockKind {
  std::string_view name;
  BlockShape shape;
  glm::vec3 size;  // bounding box before rotation; a prism's right angle sits at -x, -z
};

inline constexpr std::array<BlockKind, 5> BLOCK_KINDS{{
    {"cube", BlockShape::BOX, {1.5f, 1.5f, 1.5f}},
    {"cylinder", BlockShape::CYLINDER, {1.5f, 1.5f, 1.5f}},
    {"prism", BlockShape::PRISM, {1.5f, 1.5f, 1.5f}},
    {"bar", BlockShape::BOX, {4.5f, 1.0f, 0.75f}},
    {"disc", BlockShape::CYLINDER, {2.4f, 0.9f, 2.4f}},
}};
inline constexpr int BLOCK_KIND_COUNT = static_cast<int>(BLOCK_KINDS.size());

}  // namespace content
