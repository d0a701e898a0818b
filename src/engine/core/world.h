#pragma once
// The world: loaded scenes, every live component, and the frame loop that drives them.
//
// One frame (`Step`):
//  1. Time advances; systems read events and input (`FrameSystem::BeginFrame`).
//  2. `Start` for components enabled since the last frame.
//  3. Fixed physics steps for the elapsed game time (`FixedUpdate`, then `FrameSystem::FixedStep`,
//     which delivers that step's contact reports).
//  4. `Update`; timed calls; routines; tweens (`FrameSystem::AfterUpdate`); `LateUpdate`.
//  5. Rendering (`FrameSystem::Render`).
//  6. Objects scheduled for destruction are freed; a requested scene load happens.
// Exactly one world is current at a time (tests make their own).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_load_steps.h"
#include "engine/time/routine.h"

namespace eng {

class TweenManager;

// A subsystem that takes part in the frame (physics, input, rendering, UI, audio).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*_dt*/) {}
  virtual void AfterUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world; asserts that one exists.
  static World& Current();
  static bool Exists();

  // One frame for `_realDt` seconds of real time (game time `_realDt` x timeScale).
  void Step(float _realDt);

  // Systems run in the order of `_order` (lower first). The world owns them.
  template <typename T>
  T* AddSystem(std::unique_ptr<T> _system, int _order) {
    T* raw = _system.get();
    InsertSystem(std::move(_system), typeid(T), _order);
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemsByType.find(typeid(T));
    return it == systemsByType.end() ? nullptr : static_cast<T*>(it->second);
  }

  TweenManager& Tweens() { return *tweens; }

  // Scenes.
  // `_steps` is the work to do before the builder runs (see scene_load_steps.h); a background
  // load reports their progress.
  void RegisterScene(const std::string& _name, SceneBuilder _builder, std::vector<SceneLoadStep> _steps = {});
  bool HasScene(const std::string& _name) const { return builders.count(_name) > 0; }
  // Loads at the end of this frame; the current scenes (but the persistent one) are unloaded.
  void LoadScene(const std::string& _name, LoadSceneMode _mode = LoadSceneMode::SINGLE);
  // A scene with load steps advances one step a frame and reports their weight done (up to 0.9);
  // one without steps takes asyncLoadFrames frames. An unknown name fails at once (isDone and
  // failed set, nothing loaded).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& _name,
                                                 LoadSceneMode _mode = LoadSceneMode::SINGLE);
  // Makes an empty scene and activates it at once (tests, tools).
  Scene* CreateScene(const std::string& _name);
  Scene* GetActiveScene() const { return activeScene; }
  std::vector<Scene*> LoadedScenes() const;
  void KeepAcrossLoads(GameObject* _object);
  // Frames a background load of a scene without steps takes to reach 0.9 (the building itself
  // happens in one frame).
  int asyncLoadFrames = 10;
  // Background loads wait for their worker steps after the last main-thread step instead of
  // polling them, so the scene arrives in a frame that does not depend on the machine's speed
  // (runs that step a fixed dt: tests, autoplay, benchmarks).
  bool deterministicLoads = false;

  // Objects and lifecycle.
  void Destroy(Object* _object, float _delaySeconds = 0.0f);
  // Opens a build scope: objects and components made inside are woken when the outermost closes.
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void SendApplicationPause(bool _paused);
  // Components in creation order (may contain destroyed-but-not-freed ones).
  template <typename T>
  T* FindObjectOfType() const {
    for (Component* c : components)
      if (c && c->gameObject->ActiveInHierarchy() && !c->IsDestroying())
        if (auto* t = CachedCast<T>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components)
      if (c && c->gameObject->ActiveInHierarchy() && !c->IsDestroying())
        if (auto* t = CachedCast<T>(c)) out.push_back(t);
    return out;
  }
  size_t ComponentCount() const;

  // Timed calls and routines (used through Component::Invoke and StartCoroutine).
  void AddTimedCall(Component* _owner, std::function<void()> _func, float _delay, float _repeat);
  void CancelTimedCalls(const Component* _owner);
  bool HasTimedCalls(const Component* _owner) const;
  uint64_t StartRoutine(Component* _owner, Routine _routine);
  void StopRoutine(uint64_t _id);
  void StopRoutines(const Component* _owner);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Scene;

  void InsertSystem(std::unique_ptr<FrameSystem> _system, std::type_index _type, int _order);
  std::vector<FrameSystem*> SystemsSnapshot() const;
  Scene* SceneForNewObject(Transform* _parent);
  void RegisterComponent(Component* _c);
  void ActivateComponent(Component* _c);
  void DeactivateComponent(Component* _c);
  void RefreshActive(GameObject* _root);
  void MoveToScene(GameObject* _root, Scene* _scene);
  void RunStarts();
  void RunTimedCalls();
  void RunRoutines();
  void FreeScheduled();
  void FreeObject(GameObject* _object);
  void FreeComponent(Component* _component);
  void PerformSceneLoad();
  void UnloadScene(Scene* _scene);
  void Compact();
  // Clears the component's slots in the registry and the pass lists (null until compacted).
  void Unregister(Component* _c);
  template <void (Component::*HOOK)()>
  void RunPass(uint8_t _pass);

  struct SystemEntry {
    int order;
    std::unique_ptr<FrameSystem> system;
  };
  struct TimedCall {
    Ref<Component> owner;
    std::function<void()> func;
    double due;
    float repeat;
  };
  struct RunningRoutine {
    uint64_t id;
    Ref<Component> owner;
    Routine routine;
    bool stopped = false;  // swept after the routine pass; a running frame is never freed mid-call
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    int framesLeft = 0;
    std::shared_ptr<SceneLoadJob> job;  // a background load of a scene with steps
  };

  std::vector<SystemEntry> systems;
  std::unordered_map<std::type_index, FrameSystem*> systemsByType;
  std::unique_ptr<TweenManager> tweens;

  std::unordered_map<std::string, SceneBuilder> builders;
  std::unordered_map<std::string, std::vector<SceneLoadStep>> loadSteps;
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* persistentScene = nullptr;
  Scene* activeScene = nullptr;
  std::vector<PendingLoad> pendingLoads;

  std::vector<Component*> components;  // creation order; freed slots are null until compacted
  // Per frame pass, the components whose class overrides its hook, in creation order (so a pass
  // calls them in the order it would walking the whole registry); compacted with it.
  std::vector<Component*> passLists[Component::PASS_COUNT];
  size_t freedSinceCompact = 0;
  // Handles, not pointers: a component queued here may be destroyed before the queue is read.
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<Component>> buildPending;
  int buildDepth = 0;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<TimedCall> timedCalls;
  std::vector<std::unique_ptr<RunningRoutine>> routines;  // stable addresses while ticking
  uint64_t nextRoutineId = 1;
  double fixedAccumulator = 0.0;
  World* previous = nullptr;
};

// Shorthands for the current world.
inline void Destroy(Object* _object, float _delaySeconds = 0.0f) {
  if (_object) World::Current().Destroy(_object, _delaySeconds);
}
inline void KeepAcrossLoads(GameObject* _object) { World::Current().KeepAcrossLoads(_object); }
template <typename T>
T* FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
template <typename T>
std::vector<T*> FindObjectsOfType() {
  return World::Current().FindObjectsOfType<T>();
}

// RAII build scope: objects made inside wake together when it closes.
class BuildScope {
 public:
  BuildScope() { World::Current().BeginBuild(); }
  ~BuildScope() { World::Current().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace eng
