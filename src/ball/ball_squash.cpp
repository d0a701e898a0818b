#include "ball/ball_squash.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ball/move_controller.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace ball {

void BallSquash::Start() {
  MoveController* mover = ball.Get();
  if (!mover) return;
  mover->onSkittleHit.Subscribe(this, [this](glm::vec3) {
    MoveController* m = ball.Get();
    const glm::vec3 d = m ? m->CurrentDirection() : glm::vec3(0.0f);
    const glm::vec3 flat(d.x, 0.0f, d.z);
    if (glm::length(flat) > MoveController::MIN_SPEED) way = glm::normalize(flat);
    elapsed = 0.0f;
    Apply();
  });
}

glm::vec2 BallSquash::CurrentScale() const {
  if (elapsed < 0.0f || duration <= 0.0f) return {1.0f, 1.0f};
  // One smooth pulse: flat at the middle of the window, round at both ends. The swell across
  // is half the flattening, so the ball reads as soft rather than shrinking.
  const float k = std::sin(glm::pi<float>() * glm::clamp(elapsed / duration, 0.0f, 1.0f));
  return {1.0f - amount * k, 1.0f + 0.5f * amount * k};
}

void BallSquash::LateUpdate() {
  if (elapsed < 0.0f) return;
  elapsed += eng::Time::deltaTime;
  if (elapsed >= duration) elapsed = -1.0f;
  Apply();
}

void BallSquash::Apply() {
  eng::GameObject* l = look.Get();
  eng::GameObject* m = mesh.Get();
  if (!l || !m) return;
  if (elapsed < 0.0f) {
    l->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    l->transform.SetLocalScale(glm::vec3(1.0f));
    m->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    return;
  }
  // The look's axes: local +Z along the way in the world. Its turn relative to the ball is
  // undone on the mesh, so the mesh's world pose is the ball's roll, squashed along the way.
  const glm::quat roll = transform->GetRotation();
  const glm::quat toWay = glm::quat(glm::vec3(0.0f, 0.0f, 1.0f), way);
  const glm::quat lookTurn = glm::inverse(roll) * toWay;
  const glm::vec2 s = CurrentScale();
  l->transform.SetLocalRotation(lookTurn);
  l->transform.SetLocalScale({s.y, s.y, s.x});
  m->transform.SetLocalRotation(glm::inverse(lookTurn));
}

}  // namespace ball
