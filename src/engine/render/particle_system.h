#pragma once
// Particle bursts (confetti, sparkles, puffs): `Emit(count)` or `Play()` throws particles out of
// a sphere or cone at this object; they fly under gravity and drag, and change size and colour
// over their life. Simulated in game time in Update, so it behaves the same headless. Particles
// live in world space: moving the emitter does not drag the ones already out.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace eng {

enum class ParticleShape { SPHERE, CONE };
// ROUND: soft discs (sparkles, puffs); SQUARE: flat spinning cards (confetti).
enum class ParticleLook { ROUND, SQUARE };

struct FloatRange {
  float min = 0.0f, max = 0.0f;
  float Pick() const;  // uniform, through eng::Random
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float age;
  float lifetime;
  float size;
  float rotation;         // degrees around the view axis
  float angularVelocity;  // degrees per second
  Color startColor;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  FloatRange startLifetime{0.8f, 1.2f};  // seconds
  FloatRange startSpeed{2.0f, 4.0f};     // world units per second
  FloatRange startSize{0.1f, 0.2f};      // world units across
  FloatRange startRotation{0.0f, 360.0f};
  FloatRange angularVelocity{-180.0f, 180.0f};
  // Each particle picks one of these (multicoloured confetti); empty: white.
  std::vector<Color> startColors;
  // Multiplies startColor over the life (t = age / lifetime).
  Gradient colorOverLifetime;
  float sizeAtEnd = 1.0f;  // size multiplier at the end of life (1 at birth, linear between)
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // world units per second squared
  float drag = 0.0f;                      // fraction of velocity lost per second
  ParticleShape shape = ParticleShape::SPHERE;
  float shapeRadius = 0.1f;  // particles start inside this radius
  float coneAngle = 25.0f;   // degrees from the object's +Y (CONE)
  ParticleLook look = ParticleLook::ROUND;
  int burstCount = 30;      // particles per Play()
  float rateOverTime = 0.0f;  // particles per second while playing and looping
  bool loop = false;
  bool playOnAwake = false;
  int maxParticles = 1000;

  // Emits one burst of `burstCount` now (and keeps emitting at rateOverTime if looping).
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  bool IsPlaying() const { return playing; }
  // Removes every live particle.
  void Clear() { particles.clear(); }
  void Emit(int _count);
  // Live particles, in emission order.
  const std::vector<Particle>& Particles() const { return particles; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  bool IsAlive() const { return playing || !particles.empty(); }

  // Advances by `_dt` seconds (Update calls it with the frame's game time).
  void Simulate(float _dt);

  void Awake() override;
  void Update() override;

  // Camera-facing quads as seen by a camera with these right and up axes (world space).
  void BuildGeometry(const glm::vec3& _right, const glm::vec3& _up, ColorGeometry& _out) const;

 private:
  std::vector<Particle> particles;
  bool playing = false;
  float emitDebt = 0.0f;
};

}  // namespace eng
