#pragma once
// Queries into the current world's physics scene: ray and sphere casts with a layer mask.
//
// Casts see colliders created, destroyed, enabled or disabled and objects moved by code earlier in
// the frame. Other changes to a collider (size, trigger flag, layer, scale, parent) made after the
// frame's physics steps show from the next frame.
// A cast never hits a collider it starts inside, nor one whose surface it starts on while it
// heads away from or along that surface: a ray leaving a wall it was reflected off does not hit
// that wall again at distance 0. Starting on a surface and heading into it is a hit at distance 0.
// A zero or non-finite direction, or a distance that is not above 0, hits nothing.
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

enum class TriggerQuery { IGNORE, HIT };

namespace Physics {

inline constexpr uint32_t ALL_LAYERS = Layers::ALL;
// Casts longer than this (an "unlimited" one, too) stop here: 100 km.
inline constexpr float MAX_CAST_DISTANCE = 1.0e5f;
inline constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

// The closest collider on the layers of `_layerMask` within `_maxDistance` world units of
// `_origin` along `_direction` (need not be unit). Fills `_hit` and returns true, or returns
// false and leaves `_hit` empty.
bool Raycast(const glm::vec3& _origin, const glm::vec3& _direction, float _maxDistance, uint32_t _layerMask,
             RaycastHit& _hit, TriggerQuery _triggers = TriggerQuery::IGNORE);
// The same for a sphere of `_radius` moved along the ray: `_hit.distance` is how far the centre
// travels before the sphere touches.
bool SphereCast(const glm::vec3& _origin, float _radius, const glm::vec3& _direction, float _maxDistance,
                uint32_t _layerMask, RaycastHit& _hit,
                TriggerQuery _triggers = TriggerQuery::IGNORE);

// Gravity of the current world's physics, units/s^2; (0, -9.81, 0) by default.
glm::vec3 GetGravity();
void SetGravity(const glm::vec3& _gravity);

}  // namespace Physics
}  // namespace eng
