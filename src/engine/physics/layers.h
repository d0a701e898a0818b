#pragma once
// The 32 named layers every scene object is on, and which layers collide with which.
//
// Layers 0..7 belong to the engine ("Default" = 0, where every object starts, and "UI" = 5; the
// rest unnamed); the game names its own from 8 on with `Add` ("Wall", ...). A layer mask
// has bit `1 << layer` set for every layer it contains. The table is shared by every world of the
// process and lives as long as the program. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::Layers {

inline constexpr int COUNT = 32;
inline constexpr int FIRST_USER_LAYER = 8;
inline constexpr uint32_t ALL = 0xFFFFFFFFu;

// The layer's index, or -1 when no layer has that name.
int NameToLayer(std::string_view _name);
// The layer's name, or "" when it is unnamed or out of range.
std::string LayerToName(int _layer);
// Names the first free user layer `_name` and returns it; an existing name returns its layer.
// Returns -1 (with a PHYSICS warning) when the name is empty or all 24 user layers are taken.
int Add(std::string_view _name);
// The mask of the named layers. Unknown names are left out, with a PHYSICS warning.
uint32_t GetMask(std::initializer_list<std::string_view> _names);
template <typename... N>
uint32_t GetMask(N&&... _names) {
  return GetMask({std::string_view(_names)...});
}

// The collision matrix: by default every layer collides with every layer.
void IgnoreCollision(int _layerA, int _layerB, bool _ignore = true);
bool CollisionIgnored(int _layerA, int _layerB);
// The layers `_layer` collides with.
uint32_t CollisionMask(int _layer);
// Moves with every change of the collision matrix, so the physics world rebuilds its filters only then.
uint32_t MatrixChanges();

// Back to the built-in names and a full matrix (tests).
void ResetToDefaults();

}  // namespace eng::Layers
