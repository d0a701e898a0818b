#pragma once
// Ticks every live animator once a frame, after Update, routines and tweens (FrameSystem::
// AfterUpdate) and before LateUpdate. The first animator adds it to its world; nothing else
// needs to.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

class Animator;

class AnimatorSystem : public FrameSystem {
 public:
  // Its place among the world's systems (after input and physics, before audio and rendering).
  static constexpr int ORDER = 400;

  // The current world's system, added on first use.
  static AnimatorSystem& Get();

  void Register(Animator* _animator);
  void Unregister(Animator* _animator);
  void AfterUpdate() override;

 private:
  std::vector<Ref<Animator>> animators;  // registration order
};

}  // namespace eng
