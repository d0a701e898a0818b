#include "content/hit_effects.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace content {
namespace {
using eng::Color;
}  // namespace

eng::ParticleSystem* CreateSkittleHitBurst(eng::Transform* _parent) {
  eng::GameObject* go = eng::GameObject::Create("SkittleHitBurst", _parent);
  auto* p = go->AddComponent<eng::ParticleSystem>();
  // A quick ring of white puffs with a few warm sparks: reads at 540 x 960 from the camera's
  // distance, gone before the next contact of a fast shot piles up.
  p->shape = eng::ParticleShape::SPHERE;
  p->look = eng::ParticleLook::ROUND;
  p->burstCount = 14;
  p->shapeRadius = 0.3f;
  p->startLifetime = {0.25f, 0.4f};
  p->startSpeed = {3.0f, 6.0f};
  p->startSize = {0.45f, 0.8f};
  p->sizeAtEnd = 0.2f;
  p->gravity = {0.0f, -4.0f, 0.0f};
  p->drag = 4.0f;
  p->startColors = {Color::White(), Color::White(), Color::Hex(0xFFE45C), Color::Hex(0xFFB74D)};
  eng::Gradient fade;
  fade.SetKeys({}, {{1.0f, 0.0f}, {0.9f, 0.5f}, {0.0f, 1.0f}});
  p->colorOverLifetime = fade;
  return p;
}

eng::ParticleSystem* CreateWallBounceFlash(eng::Transform* _parent) {
  eng::GameObject* go = eng::GameObject::Create("WallBounceFlash", _parent);
  auto* p = go->AddComponent<eng::ParticleSystem>();
  p->shape = eng::ParticleShape::CONE;
  p->coneAngle = 80.0f;
  p->look = eng::ParticleLook::ROUND;
  p->burstCount = 10;
  p->shapeRadius = 0.15f;
  p->startLifetime = {0.15f, 0.25f};
  p->startSpeed = {4.0f, 8.0f};
  p->startSize = {0.35f, 0.6f};
  p->sizeAtEnd = 0.1f;
  p->gravity = {0.0f, 0.0f, 0.0f};
  p->drag = 6.0f;
  p->startColors = {Color::White(), Color::Hex(0xFFF3C4)};
  eng::Gradient fade;
  fade.SetKeys({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  p->colorOverLifetime = fade;
  return p;
}

}  // namespace content
