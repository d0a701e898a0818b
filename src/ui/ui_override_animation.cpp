#include "ui/ui_override_animation.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_manager.h"

namespace Lumo::UI {

eng::Animator* UIOverrideAnimation::TakeAnimator() {
  if (!animator) animator = GetComponent<eng::Animator>();
  return animator.Get();
}

void UIOverrideAnimation::Lock(bool _locked) {
  // The main canvas group sits on the screen manager's object.
  UIManager* manager = eng::FindObjectOfType<UIManager>();
  if (!manager) return;
  if (auto* main = manager->GetComponent<eng::CanvasGroup>()) main->interactable = !_locked;
}

void UIOverrideAnimation::PlayAnimationShow(float _time, std::function<void()> _func) {
  eng::Animator* anim = TakeAnimator();
  func = std::move(_func);
  Lock(true);
  gameObject->SetActive(true);
  IsShow = true;
  if (!anim) {
    // Without clips there is no end event to wait for: the element is simply there.
    eng::Log::Warning("UI", "'{}' has an override animation but no animator; shown at once", gameObject->name);
    AnimationComplete();
    return;
  }
  anim->SetFloat("speed", 1.0f / _time);
  anim->SetTrigger("show");
}

void UIOverrideAnimation::PlayAnimationHide(float _time) {
  eng::Animator* anim = TakeAnimator();
  Lock(true);
  IsShow = false;
  if (!anim) {
    eng::Log::Warning("UI", "'{}' has an override animation but no animator; hidden at once", gameObject->name);
    AnimationComplete();
    return;
  }
  anim->SetFloat("speed", 1.0f / _time);
  anim->SetTrigger("hide");
}

void UIOverrideAnimation::AnimationComplete() {
  if (!IsShow) gameObject->SetActive(false);
  Lock(false);
  // The callback belongs to the show that stored it: it runs once, not again when a later hide
  // clip ends.
  if (std::function<void()> callback = std::move(func)) {
    func = nullptr;
    callback();
  }
}

}  // namespace Lumo::UI
