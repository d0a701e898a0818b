#include "ui/ui_default_animation.h"

#include <algorithm>
#include <cassert>

#include "core/wiring_check.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"

namespace Lumo::UI {

// ---- AnimationProcess --------------------------------------------------------------------------

UIDefaultAnimation::AnimationProcess::AnimationProcess(eng::CanvasGroup* _mainGroup, eng::CanvasGroup* _localGroup,
                                                       float _startValue, float _finishValue, float _time,
                                                       std::function<void()> _func)
    : mainGroup(_mainGroup),
      localGroup(_localGroup),
      startValue(_startValue),
      finishValue(_finishValue),
      time(_time),
      func(std::move(_func)) {
  assert(_localGroup && "a fade needs the element's canvas group");
  if (_mainGroup) _mainGroup->interactable = false;
  _localGroup->alpha = startValue;
  if (IsFadeIn()) _localGroup->gameObject->SetActive(true);
}

bool UIDefaultAnimation::AnimationProcess::IsComplete() const {
  const eng::CanvasGroup* group = localGroup.Get();
  return !group || group->alpha == finishValue;
}

void UIDefaultAnimation::AnimationProcess::Play() {
  if (done) return;
  eng::CanvasGroup* group = localGroup.Get();
  if (!group) {
    // The element was destroyed mid-fade: its callback has nothing left to act on, but the
    // interface must not stay locked.
    if (eng::CanvasGroup* main = mainGroup.Get()) main->interactable = true;
    done = true;
    func = nullptr;
    return;
  }
  const float t = std::clamp(interpolateValue, 0.0f, 1.0f);
  group->alpha = startValue + (finishValue - startValue) * t;
  // A zero or negative duration finishes in this frame instead of dividing by zero.
  interpolateValue = time > 0.0f ? interpolateValue + eng::Time::unscaledDeltaTime / time : 1.0f;
  if (group->alpha != finishValue) return;
  done = true;
  if (!IsFadeIn()) group->gameObject->SetActive(false);
  if (eng::CanvasGroup* main = mainGroup.Get()) main->interactable = true;
  // Moved out first: the callback may start other fades, and it runs once.
  if (std::function<void()> callback = std::move(func)) {
    func = nullptr;
    callback();
  }
}

// ---- UIDefaultAnimation ------------------------------------------------------------------------

void UIDefaultAnimation::Awake() { mainCanvasGroup = GetComponent<eng::CanvasGroup>(); }

eng::CanvasGroup* UIDefaultAnimation::MainGroup() {
  if (!mainCanvasGroup) mainCanvasGroup = GetComponent<eng::CanvasGroup>();
  return mainCanvasGroup.Get();
}

namespace {
float DurationFor(const UIDefaultAnimation& _self, UIManager::EnTypeUI _typeUI) {
  // The manager beside us, else the scene's; its durations are read at the moment of the request.
  const UIManager* manager = _self.GetComponent<UIManager>();
  if (!manager) manager = eng::FindObjectOfType<UIManager>();
  if (manager) return manager->DurationOf(_typeUI);
  return UIManager::DEFAULT_ANIMATION_SECONDS;
}
}  // namespace

void UIDefaultAnimation::AddProcess(eng::GameObject* _obj, bool _state, UIManager::EnTypeUI _typeUI,
                                    std::function<void()> _func) {
  if (!core::WiringCheck(_obj, "UI", "fade of no element: a screen or window is not set in the scene")) return;
  eng::CanvasGroup* group = _obj->GetComponent<eng::CanvasGroup>();
  if (!group) group = _obj->AddComponent<eng::CanvasGroup>();
  // One fade per element: a request while it runs is dropped and the running one ends as it began.
  for (const auto& p : animationProcesses)
    if (!p->IsDone() && p->localGroup == group) return;
  animationProcesses.push_back(std::make_unique<AnimationProcess>(
      MainGroup(), group, _state ? 0.0f : 1.0f, _state ? 1.0f : 0.0f, DurationFor(*this, _typeUI), std::move(_func)));
}

void UIDefaultAnimation::AddProcessOfNecessity(eng::GameObject* _obj, bool _state, UIManager::EnTypeUI _typeUI) {
  if (!core::WiringCheck(_obj, "UI", "fade of no element: a screen or window is not set in the scene")) return;
  eng::CanvasGroup* group = _obj->GetComponent<eng::CanvasGroup>();
  if (!group) {
    group = _obj->AddComponent<eng::CanvasGroup>();
    group->alpha = 0.0f;
  }
  if ((_state && group->alpha == 0.0f) || (!_state && group->alpha == 1.0f)) AddProcess(_obj, _state, _typeUI);
}

bool UIDefaultAnimation::IsFading(const eng::GameObject* _obj) const {
  return std::any_of(animationProcesses.begin(), animationProcesses.end(), [_obj](const auto& p) {
    const eng::CanvasGroup* group = p->localGroup.Get();
    return !p->IsDone() && group && group->gameObject == _obj;
  });
}

void UIDefaultAnimation::Update() {
  // By index: a completion callback may append a fade, which then advances in this same pass.
  for (size_t i = 0; i < animationProcesses.size(); ++i) animationProcesses[i]->Play();
  for (size_t i = animationProcesses.size(); i-- > 0;)
    if (animationProcesses[i]->IsDone()) animationProcesses.erase(animationProcesses.begin() + static_cast<long>(i));
}

}  // namespace Lumo::UI
