#pragma once
// Fades interface elements in and out through their canvas groups, linearly in real time (so they
// run while the game is paused), several at once. Lives on the screen manager's object, whose
// canvas group (the main one) is locked while any fade it starts is running.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_manager.h"

namespace Lumo::UI {

class UIDefaultAnimation : public eng::Component {
 public:
  // One running fade of one element.
  class AnimationProcess {
   public:
    // Locks `_mainGroup` (may be absent), sets the element's alpha to `_startValue` and, for a
    // fade-in, activates the element. `_time` in seconds of real time; `_func` may be empty.
    AnimationProcess(eng::CanvasGroup* _mainGroup, eng::CanvasGroup* _localGroup, float _startValue,
                     float _finishValue, float _time, std::function<void()> _func);

    eng::Ref<eng::CanvasGroup> mainGroup;
    eng::Ref<eng::CanvasGroup> localGroup;

    // Advances one frame of real time. On reaching the end: a fade-out deactivates the element,
    // the main group is unlocked and the callback runs.
    void Play();
    // The element's alpha is exactly at the end value. An element that was destroyed counts as
    // complete.
    bool IsComplete() const;
    bool IsFadeIn() const { return finishValue > startValue; }
    float Progress() const { return interpolateValue; }
    // The completion steps have run, or the element is gone: the process can go.
    bool IsDone() const { return done || localGroup == nullptr; }

   private:
    float startValue;
    float finishValue;
    float time;
    std::function<void()> func;
    float interpolateValue = 0.0f;
    bool done = false;
  };

  // Fades `_obj` in (`_state` true) or out; the duration is the screen manager's for `_typeUI`;
  // `_func` (may be empty) runs once at the end. Ignored while that element is already fading.
  // A missing canvas group is added.
  void AddProcess(eng::GameObject* _obj, bool _state, UIManager::EnTypeUI _typeUI,
                  std::function<void()> _func = {});
  // The same without a callback, and only if the element is fully at the other end (alpha 0 for
  // a fade-in, 1 for a fade-out). An element without a canvas group counts as hidden.
  void AddProcessOfNecessity(eng::GameObject* _obj, bool _state, UIManager::EnTypeUI _typeUI);

  // The running fades, oldest first (owned by this component).
  const std::vector<std::unique_ptr<AnimationProcess>>& Processes() const { return animationProcesses; }
  // Whether a fade of that element is running.
  bool IsFading(const eng::GameObject* _obj) const;

  void Awake() override;
  void Update() override;

 private:
  eng::CanvasGroup* MainGroup();

  // Held by pointer: a completion callback may start another fade while its own process runs.
  std::vector<std::unique_ptr<AnimationProcess>> animationProcesses;
  eng::Ref<eng::CanvasGroup> mainCanvasGroup;
};

}  // namespace Lumo::UI
