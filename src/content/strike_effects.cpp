#include "content/strike_effects.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace content {
namespace {
using eng::Color;
const Color CONFETTI[] = {Color::Hex(0xFF5D73), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D9DE0),
                          Color::Hex(0xB388EB), Color::White()};

eng::ParticleSystem* Burst(const char* _name, eng::Transform* _parent, int _count, float _speed) {
  eng::GameObject* go = eng::GameObject::Create(_name, _parent);
  auto* p = go->AddComponent<eng::ParticleSystem>();
  p->shape = eng::ParticleShape::CONE;
  p->coneAngle = 40.0f;
  p->look = eng::ParticleLook::SQUARE;
  p->burstCount = _count;
  p->startLifetime = {1.4f, 2.2f};
  p->startSpeed = {_speed * 0.6f, _speed};
  p->startSize = {0.16f, 0.28f};
  p->angularVelocity = {-540.0f, 540.0f};
  p->gravity = {0.0f, -7.0f, 0.0f};
  p->drag = 1.2f;
  p->shapeRadius = 0.5f;
  p->startColors.assign(std::begin(CONFETTI), std::end(CONFETTI));
  eng::Gradient fade;
  fade.SetKeys({}, {{1.0f, 0.0f}, {1.0f, 0.75f}, {0.0f, 1.0f}});
  p->colorOverLifetime = fade;
  return p;
}
}  // namespace

eng::ParticleSystem* CreateStrikeBurst(eng::Transform* _parent) { return Burst("chackerBig", _parent, 160, 11.0f); }
eng::ParticleSystem* CreateClearBurst(eng::Transform* _parent) { return Burst("chackerSmall", _parent, 60, 8.0f); }

}  // namespace content
