#pragma once
// The benchmark's ball: launched along a fixed angle, kept at the scenario's speed curve every
// physics step, mirrored off the reflecting layer, and casting the five reflected aim rays every
// frame. It is a MoveController to the game's skittles (that is how they know the ball), but it
// is driven by the scenario's rules, not by the level flow, which the benchmark does not build.
#include <vector>

#include <glm/glm.hpp>

#include "ball/move_controller.h"

namespace eng {
class Rigidbody;
}
namespace level {
class Skittle;
}

namespace scenes::arena_bench {

class ArenaBenchBall : public ball::MoveController {
 public:
  int wallLayer = -1;          // the reflecting layer: walls and blocks
  bool castRays = true;        // the aim rays of every frame
  double* rayMicros = nullptr;  // when set, the rays' wall time is added here, microseconds
  // The game's skittles it touches get the scenario's push in the next update, as the
  // peer-style ones do, in place of their own knock-down's.
  bool pushGameSkittles = false;

  // Back at the start at rest, then off at `_angleDegrees` from -z toward +x.
  void Launch(float _angleDegrees);
  // At the start, at rest, casting no rays: the scene-only frames.
  void Park();

  glm::vec3 Direction() const { return direction; }
  // Units per second the curve gives now.
  float SpeedNow() const;
  // Peer-style skittles this shot's ball has knocked.
  int Knocks() const { return knocks; }
  // Ray casts that hit something, since the ball was made.
  long long RayHits() const { return rayHits; }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& _collision) override;

 private:
  void CastAimRays();
  void PushKnockedSkittles();

  eng::Rigidbody* body = nullptr;  // on this object
  bool flying = false;
  float shotTime = 0.0f;  // seconds since the launch, advanced each step
  int steps = 0;          // physics steps since the launch
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
  long long rayHits = 0;
  int knocks = 0;
  struct Push {
    eng::Ref<level::Skittle> skittle;
    glm::vec3 direction;
    float speed;
  };
  std::vector<Push> pushes;  // game skittles touched since the last update
};

}  // namespace scenes::arena_bench
