#pragma once
// The two celebration bursts of the level flow: chackerBig (a strike: a big confetti fountain)
// and chackerSmall (a sublevel cleared with a later shot: a smaller one). Put them where the
// player sees them, e.g. under the camera rig in front of the arena.
#include "engine/render/particle_system.h"

namespace eng {
class Transform;
}  // namespace eng

namespace content {

// Each returns the particle system on a new object under `_parent`.
eng::ParticleSystem* CreateStrikeBurst(eng::Transform* _parent);
eng::ParticleSystem* CreateClearBurst(eng::Transform* _parent);

}  // namespace content
