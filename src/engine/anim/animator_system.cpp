/*
 * Keeps the current world's list of animators and ticks the active ones in registration order.
 * Unregister only blanks an entry, so positions hold while a tick adds or removes animators; the
 * sweep after the loop drops the blanks.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Get() {
  World& world = World::Current();
  if (auto* s = world.GetSystem<AnimatorSystem>()) return *s;
  return *world.AddSystem(std::make_unique<AnimatorSystem>(), ORDER);
}

void AnimatorSystem::Register(Animator* _animator) { animators.emplace_back(_animator); }

void AnimatorSystem::Unregister(Animator* _animator) {
  for (auto& r : animators)
    if (r.Get() == _animator) r = nullptr;
}

void AnimatorSystem::AfterUpdate() {
  const RenderSystem* render = World::Current().GetSystem<RenderSystem>();
  const bool drawn = render && !render->IsNull();
  // Index loop: an event handler may create animators, which then tick this same frame.
  for (size_t i = 0; i < animators.size(); ++i) {
    // Taken out of the list before the tick, because an animator registered during Tick may move
    // the vector's storage.
    Animator* a = animators[i].Get();
    if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
    a->Tick(a->updateMode == AnimatorUpdateMode::UNSCALED_TIME ? Time::unscaledDeltaTime : Time::deltaTime, drawn);
  }
  std::erase_if(animators, [](const Ref<Animator>& r) { return r == nullptr; });
}

}  // namespace eng
