/*
 * Moves particles as plain structs in one world-space vector and turns them into quads on request.
 * Play and Simulate both spawn through Emit, which reads the object's position and rotation at
 * that moment and enforces the cap. Update steps Simulate with game time: it ages and moves the
 * live particles, drops the expired, then emits what the rate has earned. BuildGeometry changes no
 * state, so it can run once per camera.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace eng {

// An equal or reversed range returns min without drawing a random number.
float FloatRange::Pick() const { return min >= max ? min : Random::Range(min, max); }

ParticleSystem::ParticleSystem() {
  castShadows = false;
  receiveShadows = false;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A one-shot burst leaves `playing` false at once; its particles still live out their time
  // because Simulate moves them regardless.
  playing = loop;
  emitDebt = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Emit(int _count) {
  glm::vec3 origin = transform->GetPosition();
  glm::quat rot = transform->GetRotation();
  // Particles over the cap are dropped: with 990 alive of 1000, a burst of 30 adds 10.
  int room = std::max(0, maxParticles - ParticleCount());
  _count = std::min(std::max(0, _count), room);
  for (int i = 0; i < _count; ++i) {
    // A uniform direction on the unit sphere, or within the cone around +Y.
    glm::vec3 dir;
    if (shape == ParticleShape::CONE) {
      float maxCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
      // Picking the cosine evenly, not the angle, spreads directions evenly over the cap's area;
      // even angles would crowd the axis.
      float c = Random::Range(maxCos, 1.0f);
      float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
      float phi = Random::Range(0.0f, 6.2831853f);
      dir = rot * glm::vec3(s * std::cos(phi), c, s * std::sin(phi));
    } else {
      float z = Random::Range(-1.0f, 1.0f);
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      float phi = Random::Range(0.0f, 6.2831853f);
      dir = glm::vec3(s * std::cos(phi), s * std::sin(phi), z);
    }
    Particle p;
    // The cube root fills the ball evenly by volume; a plain random factor would bunch particles
    // at the centre.
    p.position = origin + dir * (shapeRadius * std::cbrt(Random::Value()));
    p.velocity = dir * startSpeed.Pick();
    p.age = 0.0f;
    // Keeps age / lifetime finite in BuildGeometry.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    p.size = std::max(0.0f, startSize.Pick());
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.startColor = startColors.empty() ? Color::White()
                                       : startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(startColors.size())))];
    particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float _dt) {
  if (_dt <= 0.0f) return;
  // Clamped so that a long step with strong drag stops a particle instead of reversing it.
  float keep = std::max(0.0f, 1.0f - drag * _dt);
  for (Particle& p : particles) {
    p.age += _dt;
    p.velocity = p.velocity * keep + gravity * _dt;
    p.position += p.velocity * _dt;
    p.rotation += p.angularVelocity * _dt;
  }
  // Expired particles go before emission, which frees room under the cap; new ones first move on
  // the next step.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing && rateOverTime > 0.0f) {
    // Carries the fraction between steps: 30 per second at 1/60 s adds 0.5, so one particle
    // appears every second step.
    emitDebt += rateOverTime * _dt;
    int n = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::BuildGeometry(const glm::vec3& _right, const glm::vec3& _up, ColorGeometry& _out) const {
  for (const Particle& p : particles) {
    float t = p.age / p.lifetime;
    // With size 0.2 and sizeAtEnd 0, halfway through life this gives 0.5 x 0.2 x 0.5 = 0.05.
    float half = 0.5f * p.size * (1.0f + (sizeAtEnd - 1.0f) * t);
    if (half <= 0.0f) continue;
    Color c = p.startColor * colorOverLifetime.Evaluate(t);
    float a = glm::radians(p.rotation);
    glm::vec3 r = (_right * std::cos(a) + _up * std::sin(a)) * half;
    glm::vec3 u = (-_right * std::sin(a) + _up * std::cos(a)) * half;
    glm::vec4 col = c.ToVec4();
    if (look == ParticleLook::SQUARE) {
      // A card tumbling about its own axis: thinner and darker as it turns edge-on.
      float face = std::abs(std::cos(a * 1.7f));
      u *= 0.3f + 0.7f * face;
      col = glm::vec4(glm::vec3(col) * (0.7f + 0.3f * face), col.a);
    }
    // Indices are offset by what `_out` already holds, so several systems can append to one
    // geometry.
    uint32_t base = static_cast<uint32_t>(_out.vertices.size());
    _out.vertices.push_back({p.position - r - u, col, {0, 0}});
    _out.vertices.push_back({p.position + r - u, col, {1, 0}});
    _out.vertices.push_back({p.position + r + u, col, {1, 1}});
    _out.vertices.push_back({p.position - r + u, col, {0, 1}});
    _out.indices.insert(_out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace eng
