#include "economy/chest/loot_box_show_animation.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace economy {

void LootBoxShowAnimation::OnEnable() {
  // Every enable appends; only the first record of each holder is ever read, so a holder that
  // was moved while hidden still returns to its place.
  for (const auto& box : boxes) positionsBoxes.push_back(box ? box->transform.GetPosition() : glm::vec3(0.0f));
  for (size_t i = 0; i < boxes.size(); ++i) PutInStartPose(i);
}

glm::vec3 LootBoxShowAnimation::RestPosition(size_t _index) const {
  return _index < positionsBoxes.size() ? positionsBoxes[_index] : glm::vec3(0.0f);
}

void LootBoxShowAnimation::PutInStartPose(size_t _index) {
  eng::GameObject* go = boxes[_index].Get();
  if (!go) return;
  eng::Transform* t = &go->transform;
  t->SetPosition(RestPosition(_index) + startOffset);
  t->SetEulerAngles(startAngle);
  t->SetLocalScale(glm::vec3(0.0f));
}

void LootBoxShowAnimation::Show() {
  for (size_t i = 0; i < boxes.size(); ++i) {
    eng::GameObject* go = boxes[i].Get();
    if (!go) continue;
    eng::Transform* t = &go->transform;
    eng::Tweens::Kill(t);
    PutInStartPose(i);
    const float delay = startDelay * static_cast<float>(i);
    eng::Tweens::Move(t, RestPosition(i), animationTime).SetDelay(delay);
    eng::Tweens::Rotate(t, glm::vec3(0.0f, 180.0f, 0.0f), animationTime).SetDelay(delay);
    eng::Tweens::Scale(t, fanishScale, animationTime).SetDelay(delay);
  }
}

}  // namespace economy
