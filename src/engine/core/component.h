#pragma once
// Components: the behaviours attached to scene objects, and the lifecycle the engine drives.
//
// Lifecycle contract (implemented in engine/core/world.cpp, which also holds the frame order):
// - `Awake` once, when the component is created on an object that is active in the hierarchy, or
//   when its object first becomes active. Objects built inside a build scope (scene builders,
//   templates) are woken when the scope closes, so the builder can wire fields first.
// - `OnEnable` each time it becomes active and enabled (right after `Awake` the first time).
// - `Start` once, before its first `Update`, at the start of the next frame after it was enabled.
// - `FixedUpdate` every physics step (1/60 s of game time), `Update` and `LateUpdate` every frame,
//   while active and enabled.
// - `OnDisable` when it stops being active and enabled; deactivating the object also stops its
//   routines and timed calls.
// - `OnDestroy` when destroyed (after `OnDisable`), only if it was ever woken. Destruction is
//   deferred to the end of the frame; until then the object is still valid. An object created
//   under one being destroyed goes with it and never wakes.
// - `OnApplicationPause(true/false)` when the window loses / regains focus or is minimised.
// Passes run in creation order. A component created during a pass gets its `Start` next frame.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Routine;
struct Collision;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // Set by `GameObject::AddComponent` right after construction; never null afterwards.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool _enabled);
  bool IsActiveAndEnabled() const;
  // Start() has run (it runs before the component's first Update).
  bool HasStarted() const { return started; }

  template <typename T>
  T* GetComponent() const;

  // Calls `_func` after `_delaySeconds` of game time (0: during this frame's timed-call pass if
  // called before it, else next frame), then every `_repeatSeconds` if positive.
  void Invoke(std::function<void()> _func, float _delaySeconds, float _repeatSeconds = 0.0f);
  void CancelInvoke();
  bool IsInvoking() const;

  // Runs a routine owned by this component; it stops with the component's object.
  // Returns an id for StopCoroutine.
  uint64_t StartCoroutine(Routine _routine);
  void StopCoroutine(uint64_t _id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*_paused*/) {}
  // Physics reports, delivered after the step that produced them.
  virtual void OnCollisionEnter(const Collision& /*_collision*/) {}
  virtual void OnTriggerEnter(Collider* /*_other*/) {}

  // The per-frame passes, as bits: most components (rectangles, colliders, images) leave these
  // hooks empty, and a pass that skips them touches a few dozen components instead of thousands.
  enum FramePass : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, EVERY_PASS = 7 };
  // The passes whose hook `T` (or a base between it and Component) overrides. A hook that cannot
  // be named from here (private, overloaded) counts as overridden: calling it is always safe.
  template <typename T>
  static constexpr uint8_t PassesOf() {
    uint8_t passes = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
      passes |= FIXED_UPDATE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) passes |= UPDATE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      passes |= LATE_UPDATE;
    return passes;
  }

 private:
  friend class World;
  friend class GameObject;
  static constexpr int PASS_COUNT = 3;
  uint8_t passes = EVERY_PASS;
  uint32_t passSlot[PASS_COUNT] = {};  // place in each pass's list the world keeps
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable ran and OnDisable has not run since
  bool startQueued = false;
  size_t registryIndex = 0;  // place in the world's component list
};

}  // namespace eng

// GetComponent's body is in game_object.h, where GameObject is complete.
