#pragma once
// Animates an element by its own animator instead of the default fade: the triggers "show" and
// "hide" start its clips, the float "speed" (1 / duration) scales them, and the clips call
// AnimationComplete() at their end (an animation event). Locks the interface while a clip runs.
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Lumo::UI {

class UIOverrideAnimation : public eng::Component {
 public:
  // Whether the last request was a show.
  bool IsShow = true;

  // Activates the element and plays its show clip in `_time` seconds; `_func` (may be empty)
  // runs once, at the clip's end.
  void PlayAnimationShow(float _time, std::function<void()> _func);
  // Plays the hide clip in `_time` seconds; the element is deactivated at its end.
  void PlayAnimationHide(float _time);
  // Called by the clips' end event.
  void AnimationComplete();

  eng::Animator* GetAnimator() const { return animator.Get(); }

 private:
  eng::Animator* TakeAnimator();
  void Lock(bool _locked);

  eng::Ref<eng::Animator> animator;
  std::function<void()> func;
};

}  // namespace Lumo::UI
