#include "economy/showing_button_loose_skin.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace economy {

void ShowingButtonLooseSkin::OnEnable() {
  eng::GameObject* b = button.Get();
  if (!b) return;
  b->SetActive(false);
  eng::Ref<eng::GameObject> ref(b);
  delay = eng::Tweens::Sequence().AppendInterval(timer).AppendCallback([ref] {
    if (eng::GameObject* o = ref.Get()) o->SetActive(true);
  });
}

// A delay left over from an earlier showing must not reveal the button early in the next one.
void ShowingButtonLooseSkin::OnDisable() { delay.Kill(); }

}  // namespace economy
