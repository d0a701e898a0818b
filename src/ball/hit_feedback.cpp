/*
 * Plays a scene particle effect at the point of each skittle hit or wall bounce the ball reports;
 * effects are looked up per hit, so an unset one is just skipped.
 */
#include "ball/hit_feedback.h"

#include <glm/gtc/quaternion.hpp>

#include "ball/move_controller.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace ball {

void HitFeedback::Start() {
  MoveController* mover = ball.Get();
  if (!mover) return;
  mover->onSkittleHit.Subscribe(this, [this](glm::vec3 _point) {
    eng::ParticleSystem* fx = skittleHit.Get();
    if (!fx) return;
    fx->transform->SetPosition(_point + glm::vec3(0.0f, skittleHitLift, 0.0f));
    fx->Play();
  });
  mover->onWallBounce.Subscribe(this, [this](glm::vec3 _point, glm::vec3 _normal) {
    eng::ParticleSystem* fx = wallBounce.Get();
    if (!fx) return;
    // Dropping y keeps the burst level; a vertical normal shrinks to zero length, which normalize
    // cannot handle, so the last rotation stays.
    const glm::vec3 n(_normal.x, 0.0f, _normal.z);
    fx->transform->SetPosition(_point);
    // The sparks leave the wall: the burst's cone (+Y) along the normal.
    if (glm::length(n) > 1e-4f) fx->transform->SetRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(n)));
    fx->Play();
  });
}

}  // namespace ball
