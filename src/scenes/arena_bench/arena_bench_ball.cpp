/*
 * Keeps the benchmark ball on a scripted path: every FixedUpdate overwrites its velocity with the
 * current direction times a cosine speed curve, so a collision cannot slow or deflect it by
 * itself. Contact reports are what turn it, mirroring the direction off the wall layer, and they
 * also pass hits on to skittles. Pushes for the game's skittles are queued there and applied in
 * the next Update, before the aim rays are cast along that same direction.
 */
#include "scenes/arena_bench/arena_bench_ball.h"

#include <chrono>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "level/skittle.h"
#include "scenes/arena_bench/arena_scenario.h"
#include "scenes/arena_bench/peer_skittle.h"

namespace scenes::arena_bench {
namespace {
// The x-z part of `_v`, unit length (zero when it has none).
glm::vec3 Flat(const glm::vec3& _v) {
  glm::vec3 f(_v.x, 0.0f, _v.z);
  float len = glm::length(f);
  return len > 1e-6f ? f / len : glm::vec3(0.0f);
}
glm::vec3 Reflect(const glm::vec3& _d, const glm::vec3& _n) { return glm::normalize(_d - 2.0f * glm::dot(_d, _n) * _n); }
}  // namespace

void ArenaBenchBall::Awake() { body = GetComponent<eng::Rigidbody>(); }

// The curve gives 12 at launch, 6 after 1.5 s and 0 from 3 s on. The flying flag stays set when
// the curve runs out; Park is what clears it.
float ArenaBenchBall::SpeedNow() const {
  if (!flying || shotTime >= SHOT_SECONDS) return 0.0f;
  return TOP_SPEED * 0.5f * (1.0f + std::cos(glm::pi<float>() * shotTime / SHOT_SECONDS));
}

void ArenaBenchBall::Launch(float _angleDegrees) {
  const float a = glm::radians(_angleDegrees);
  transform->SetPosition(BALL_START);
  direction = glm::vec3(std::sin(a), 0.0f, -std::cos(a));
  flying = true;
  castRays = true;
  shotTime = 0.0f;
  steps = 0;
  knocks = 0;
  if (body) {
    body->SetVelocity(direction * SpeedNow());
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void ArenaBenchBall::Park() {
  transform->SetPosition(BALL_START);
  flying = false;
  castRays = false;
  if (body) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void ArenaBenchBall::FixedUpdate() {
  if (!body) return;
  // The speed of this step, then the clock moves on: the first step after a launch runs at the
  // top speed, as the launch itself set it.
  body->SetVelocity(direction * SpeedNow());
  body->SetAngularVelocity(glm::vec3(0.0f));
  if (flying) {
    shotTime += STEP;
    ++steps;
  }
}

void ArenaBenchBall::OnCollisionEnter(const eng::Collision& _collision) {
  eng::GameObject* other = _collision.gameObject;
  // Skittle contacts are dropped as well as wall contacts while steps is 2 or less.
  if (!other || !flying || steps <= IGNORED_STEPS) return;
  if (other->layer == wallLayer) {
    for (const eng::ContactPoint& cp : _collision.contacts) {
      const glm::vec3 n = Flat(cp.normal);  // from the obstacle to the ball
      // A ball already heading away from the surface keeps its direction, so a second report of
      // the same wall cannot turn it back in. A vertical normal flattens to zero and fails this
      // test too.
      if (glm::dot(direction, n) < 0.0f) {
        direction = Reflect(direction, n);
        break;
      }
    }
    return;
  }
  if (PeerSkittle* skittle = other->GetComponent<PeerSkittle>())
    if (skittle->Knock(direction, SpeedNow())) ++knocks;
  if (pushGameSkittles)
    if (level::Skittle* skittle = other->GetComponent<level::Skittle>()) pushes.push_back({skittle, direction, SpeedNow()});
}

void ArenaBenchBall::PushKnockedSkittles() {
  for (const Push& p : pushes) {
    level::Skittle* skittle = p.skittle.Get();
    if (!skittle) continue;
    if (!skittle->IsActivate()) skittle->SetIsActivate(true);
    // At speed 12 along -z this gives v = (0, 2, -9.6) and w = (4, 0, 0).
    const glm::vec3 v = p.direction * p.speed * KNOCK_CARRY + KNOCK_LIFT;
    const glm::vec3 w = glm::vec3(-p.direction.z, 0.0f, p.direction.x) * KNOCK_SPIN;
    for (eng::Rigidbody* part : skittle->RagdollRigidbodies()) {
      part->SetVelocity(v);
      part->SetAngularVelocity(w);
    }
  }
  pushes.clear();
}

void ArenaBenchBall::Update() {
  PushKnockedSkittles();
  if (!castRays) return;
  if (!rayMicros) {
    CastAimRays();
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  CastAimRays();
  *rayMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void ArenaBenchBall::CastAimRays() {
  // An unset layer of -1 gives an empty mask, since shifting by a negative count is undefined.
  const uint32_t mask = wallLayer >= 0 ? 1u << wallLayer : 0u;
  glm::vec3 origin = transform->GetPosition();
  glm::vec3 dir = direction;
  float left = RAY_LENGTH;
  for (int i = 0; i < RAYS && left >= RAY_MIN_LEFT; ++i) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, dir, left, mask, hit)) break;
    ++rayHits;
    // All the bounces share one length budget: a first hit 15.5 away leaves 84.5 of the 100 for
    // the rest.
    left -= hit.distance;
    const glm::vec3 n = Flat(hit.normal);
    dir = Reflect(dir, n);
    origin = hit.point + n * RAY_RESTART_OFFSET;
  }
}

}  // namespace scenes::arena_bench
