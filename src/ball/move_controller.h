#pragma once
// Drives the ball through a shot: launched along the released aim, kept at a speed that follows
// `speedCurve` over the shot's time (the shot flow's LevelTime), mirrored off walls, ploughing
// straight through skittles (objects tagged SKITTLE_TAG and their parts), and stopped where it is
// when the time runs out, which raises endMove (the level flow then judges the attempt). Steered
// in the horizontal plane only.
//
// Sits on the ball next to its rigid body; subscribes to the touch input of its `flow` when it
// wakes, so the scene sets `flow` in the same build scope. A ball without a flow (a test bench)
// plays shots of ShotFlow::DEFAULT_LEVEL_TIME that only StartMove launches.
#include <glm/glm.hpp>

#include "ball/speed_curve.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {
class Rigidbody;
class TrailRenderer;
}  // namespace eng

namespace ball {

class CameraController;
class ShotFlow;

class MoveController : public eng::Component {
 public:
  // The tag of a skittle's root object.
  static constexpr const char* SKITTLE_TAG = "Skittle";
  // Below this length a velocity or direction counts as none.
  static constexpr float MIN_SPEED = 0.00001f;

  // Set in the scene.
  SpeedCurve speedCurve;  // speed factor over timer / levelTime
  float speed = 10.0f;    // world units per second at a curve value of 1
  eng::Ref<eng::TrailRenderer> trail;            // emits only while the ball flies
  eng::Ref<CameraController> cameraController;  // shaken on skittle contacts
  eng::Ref<ShotFlow> flow;                      // the level flow whose shots this plays

  // The shot's time ran out and the ball stopped: the attempt is over.
  eng::Event<> endMove;
  // Feedback hooks (effects, sounds): the ball met a standing skittle, at a world point; it
  // bounced off a wall, at a world point with the wall's normal.
  eng::Event<glm::vec3> onSkittleHit;
  eng::Event<glm::vec3, glm::vec3> onWallBounce;

  // Launches a shot along the world direction (x, 0, y) of `_direction` (a unit vector). Ignored
  // while a shot flies or for a zero direction.
  void StartMove(glm::vec2 _direction);
  // Puts the ball at rest at `_position` (world units), without a trail streak to it, and ends a
  // shot in flight without ending the attempt.
  void SetPosition(glm::vec3 _position);

  // A shot is in flight: from a launch until its time runs out or SetPosition puts the ball at rest.
  bool IsMoving() const { return isMoving; }
  // Seconds of game time since the launch of the current (or last) shot.
  float Timer() const { return timer; }
  glm::vec3 CurrentDirection() const { return currentDirection; }
  glm::vec2 LastVelocity() const { return lastVelocity; }
  // Units per second the curve asks for now.
  float CurrentSpeed() const;
  // Seconds a shot lasts: the level flow's levelTime, or 0 (the shot ends in its first frame)
  // when that is not a positive number.
  float ShotTime() const;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& _collision) override;

 private:
  void ReflectOffWall(const eng::Collision& _collision);

  eng::Rigidbody* rig = nullptr;  // on this object; lives as long as it does
  mutable bool warnedShotTime = false;
  mutable bool warnedSpeed = false;
  bool isMoving = false;
  float timer = 0.0f;
  glm::vec3 currentDirection{0.0f};
  glm::vec2 lastVelocity{0.0f};
};

}  // namespace ball
