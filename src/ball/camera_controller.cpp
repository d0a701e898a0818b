/*
 * Starts a position tween on the rig's first child at each call and resets that child's local pose
 * when the tween completes.
 */
#include "ball/camera_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ball {

void CameraController::Shake() {
  if (transform->ChildCount() == 0) {
    if (!warnedNoChild) eng::Log::Warning("BALL", "camera rig '{}' has no child to shake", gameObject->name);
    warnedNoChild = true;
    return;
  }
  eng::Transform* view = transform->GetChild(0);
  // Captured as a handle because the view may be destroyed before the tween completes; the
  // callback then gets null and leaves the pose alone.
  eng::Ref<eng::GameObject> viewObject(view->gameObject);
  eng::Tweens::ShakePosition(view, SHAKE_DURATION, glm::vec3(SHAKE_STRENGTH), SHAKE_VIBRATO, SHAKE_RANDOMNESS,
                             false, true)
      .OnComplete([viewObject] {
        if (eng::GameObject* go = viewObject.Get()) {
          go->transform.SetLocalEulerAngles(glm::vec3(0.0f));
          go->transform.SetLocalPosition(glm::vec3(0.0f));
        }
      });
}

}  // namespace ball
