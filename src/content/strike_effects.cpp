#include "content/strike_effects.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace content {
namespace {
using eng::Color;
// In the camera rig's frame (+Z ahead, +Y up the screen): below the middle of the view and well
// in front of the lens, so the fountain rises across the picture. At the rig's own origin (the
// lens) the particles were behind the near plane and never seen.
constexpr glm::vec3 BURST_POSITION{0.0f, -4.0f, 22.0f};
const Color CONFETTI[] = {Color::Hex(0xFF5D73), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D9DE0),
                          Color::Hex(0xB388EB), Color::White()};

eng::ParticleSystem* Burst(const char* _name, eng::Transform* _parent, int _count, float _speed) {
  eng::GameObject* go = eng::GameObject::Create(_name, _parent);
  go->transform.SetLocalPosition(BURST_POSITION);
  auto* p = go->AddComponent<eng::ParticleSystem>();
  p->shape = eng::ParticleShape::CONE;
  p->coneAngle = 40.0f;
  p->look = eng::ParticleLook::SQUARE;
  p->burstCount = _count;
  p->startLifetime = {1.4f, 2.2f};
  p->startSpeed = {_speed * 0.6f, _speed};
  p->startSize = {0.22f, 0.36f};  // 12-20 px cards at 540 x 960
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
