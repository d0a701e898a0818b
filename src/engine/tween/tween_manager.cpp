#include "engine/tween/tween_manager.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace eng {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Break any handle cycles held by callbacks before the last references go.
  for (auto& t : tweens) t->Release();
  for (auto& t : incoming) t->Release();
}

void TweenManager::Add(std::shared_ptr<Tween> _tween) {
  if (!_tween) return;
  _tween->addedFrame = Time::frameCount;
  incoming.push_back(std::move(_tween));
}

void TweenManager::Update(float _deltaTime, float _unscaledDeltaTime) {
  const long long frame = Time::frameCount;
  size_t keep = 0;
  for (auto& t : incoming) {
    if (t->addedFrame < frame)
      tweens.push_back(std::move(t));
    else
      incoming[keep++] = std::move(t);
  }
  incoming.resize(keep);

  updating = true;
  // New tweens go to `incoming`, so this list keeps its size during the pass; the copy keeps a
  // tween alive through its own callbacks whatever they do to handles.
  for (size_t i = 0; i < tweens.size(); ++i) {
    std::shared_ptr<Tween> t = tweens[i];
    if (t->parent || t->killed) continue;
    t->Tick(_deltaTime, _unscaledDeltaTime);
  }
  updating = false;
  Sweep();
}

void TweenManager::Sweep() {
  auto sweep = [](std::vector<std::shared_ptr<Tween>>& _list) {
    size_t keep = 0;
    for (auto& t : _list) {
      if (t->parent) continue;  // its sequence owns it now
      if (t->killed) {
        t->Release();
        continue;
      }
      _list[keep++] = std::move(t);
    }
    _list.resize(keep);
  };
  sweep(tweens);
  sweep(incoming);
}

std::vector<std::shared_ptr<Tween>> TweenManager::Snapshot() const {
  std::vector<std::shared_ptr<Tween>> all;
  all.reserve(tweens.size() + incoming.size());
  for (auto& t : tweens)
    if (!t->parent && !t->killed) all.push_back(t);
  for (auto& t : incoming)
    if (!t->parent && !t->killed) all.push_back(t);
  return all;
}

void TweenManager::KillAll(bool _complete) {
  // A snapshot: OnKill and OnComplete may add tweens (they live on) or kill others.
  for (auto& t : Snapshot()) t->Kill(_complete);
}

bool TweenManager::Matches(const Tween& _tween, const Object* _target) const {
  Object* t = _tween.target.Get();
  if (!t || !_target) return false;
  if (t == _target) return true;
  auto* c = dynamic_cast<Component*>(t);
  return c && c->gameObject == _target;
}

int TweenManager::Kill(const Object* _target, bool _complete) {
  int count = 0;
  for (auto& t : Snapshot())
    if (!t->killed && Matches(*t, _target)) {
      t->Kill(_complete);
      ++count;
    }
  return count;
}

bool TweenManager::IsTweening(const Object* _target) const {
  for (auto* list : {&tweens, &incoming})
    for (auto& t : *list)
      if (!t->parent && !t->killed && Matches(*t, _target)) return true;
  return false;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto* list : {&tweens, &incoming})
    for (auto& t : *list)
      if (!t->parent && !t->killed) ++n;
  return n;
}

}  // namespace eng
