/*
 * Tweens a box to the presentation point, worked out once at the call; a null box returns without
 * running `_func`.
 */
#include "economy/chest/loot_box_select_animation.h"

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace economy {

void LootBoxSelectAnimation::SelectBox(eng::Transform* _obj, std::function<void()> _func) {
  if (!_obj) return;
  eng::Tweens::Move(_obj, transform->GetPosition() + finishOffset, MOVE_SECONDS).OnComplete([_func] {
    if (_func) _func();
  });
}

}  // namespace economy
