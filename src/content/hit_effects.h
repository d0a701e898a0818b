#pragma once
// The small effects of a shot's contacts (see ball/hit_feedback.h): puffs and stars where the
// ball meets a skittle, a quick spray of sparks where it bounces off a wall.
namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace content {

eng::ParticleSystem* CreateSkittleHitBurst(eng::Transform* _parent);
eng::ParticleSystem* CreateWallBounceFlash(eng::Transform* _parent);

}  // namespace content
