// The frame loop and the object lifecycle. The contract itself is written in component.h; the
// frame order in world.h. Everything here runs on the main thread.
#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace eng {
namespace {
World* current = nullptr;

void CollectSubtree(GameObject* _root, std::vector<GameObject*>& _out) {
  _out.push_back(_root);
  for (Transform* c : _root->transform.Children()) CollectSubtree(c->gameObject, _out);
}
}  // namespace

// ---- construction ---------------------------------------------------------------------------

World::World() : tweens(std::make_unique<TweenManager>()) {
  previous = current;
  current = this;
  Time::Reset();
  scenes.push_back(std::make_unique<Scene>("Persistent"));
  persistentScene = scenes.back().get();
  CreateScene("Untitled");
}

World::~World() {
  // Callbacks first (tweens and routines may reference objects), then every object with its
  // OnDisable/OnDestroy, then the systems the objects unregister from.
  tweens->KillAll();
  timedCalls.clear();
  for (auto& r : routines) r->stopped = true;
  pendingLoads.clear();
  delayedDestroys.clear();
  // OnDestroy may make new objects (a singleton looked up on the way out); they get their
  // OnDestroy too, so nothing is freed behind the systems' backs once those are gone.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (auto& s : scenes)
      for (GameObject* root : s->RootObjects()) {
        Destroy(root);
        any = true;
      }
    if (!any) break;
    FreeScheduled();
    timedCalls.clear();
    for (auto& r : routines) r->stopped = true;
  }
  routines.clear();
  tweens.reset();
  // Highest order first; a system torn down later must not find the freed ones by type.
  while (!systems.empty()) {
    FrameSystem* s = systems.back().system.get();
    std::erase_if(systemsByType, [s](const auto& _e) { return _e.second == s; });
    systems.pop_back();
  }
  scenes.clear();
  current = previous;
}

World& World::Current() {
  assert(current && "no world exists");
  return *current;
}

bool World::Exists() { return current != nullptr; }

std::vector<FrameSystem*> World::SystemsSnapshot() const {
  // A system added during a phase joins from the next phase, and none runs twice.
  std::vector<FrameSystem*> out;
  out.reserve(systems.size());
  for (auto& e : systems) out.push_back(e.system.get());
  return out;
}

void World::InsertSystem(std::unique_ptr<FrameSystem> _system, std::type_index _type, int _order) {
  systemsByType[_type] = _system.get();
  auto it = std::upper_bound(systems.begin(), systems.end(), _order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  systems.insert(it, SystemEntry{_order, std::move(_system)});
}

// ---- the frame ------------------------------------------------------------------------------

void World::Step(float _realDt) {
  if (!std::isfinite(_realDt) || _realDt < 0.0f) _realDt = 0.0f;  // a broken clock moves nothing
  ++Time::frameCount;
  Time::unscaledDeltaTime = std::min(_realDt, Time::maximumDeltaTime);
  Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += Time::unscaledDeltaTime;
  Time::realtimeSinceStartup += _realDt;

  // 1. Input and window events, so this frame's behaviour sees this frame's touches.
  for (FrameSystem* sys : SystemsSnapshot()) sys->BeginFrame();

  // 2. Start for everything enabled since the last frame, before anyone's first Update.
  RunStarts();

  // 3. Physics in fixed steps: the same game time gives the same motion at any frame rate.
  fixedAccumulator += Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  while (fixedAccumulator >= step - 1e-7) {
    fixedAccumulator -= step;
    RunPass<&Component::FixedUpdate>(Component::FIXED_UPDATE);
    for (FrameSystem* sys : SystemsSnapshot()) sys->FixedStep(Time::fixedDeltaTime);
  }

  // 4. Behaviour: Update, then what it scheduled (timed calls, routines, tweens), then LateUpdate
  //    so cameras and followers see final positions.
  RunPass<&Component::Update>(Component::UPDATE);
  RunTimedCalls();
  RunRoutines();
  tweens->Update(Time::deltaTime, Time::unscaledDeltaTime);
  for (FrameSystem* sys : SystemsSnapshot()) sys->AfterUpdate();
  RunPass<&Component::LateUpdate>(Component::LATE_UPDATE);

  // 5. Rendering sees the frame's final state.
  for (FrameSystem* sys : SystemsSnapshot()) sys->Render();

  // 6. Nothing was freed during the passes; now it is safe.
  FreeScheduled();
  PerformSceneLoad();
  Compact();
  for (FrameSystem* sys : SystemsSnapshot()) sys->EndFrame();
}

template <void (Component::*HOOK)()>
void World::RunPass(uint8_t _pass) {
  // Indexed, and the length read once: a component made during the pass joins it next frame.
  std::vector<Component*>& list = passLists[std::countr_zero(_pass)];
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c && c->started && c->enableCalled && !c->IsDestroying()) (c->*HOOK)();
  }
}

void World::RunStarts() {
  // A Start that enables more components starts them in the same frame (bounded, in case two
  // components keep enabling each other).
  for (int round = 0; round < 16 && !startQueue.empty(); ++round) {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue);
    for (auto& r : queue) {
      Component* c = r.Get();
      if (!c) continue;  // freed since it was queued
      c->startQueued = false;
      if (c->started || c->IsDestroying() || !c->enableCalled) continue;
      c->started = true;
      c->Start();
    }
  }
}

void World::RunTimedCalls() {
  for (size_t i = 0, n = timedCalls.size(); i < n; ++i) {
    Component* owner = timedCalls[i].owner.Get();
    if (!owner || owner->IsDestroying()) {
      timedCalls[i].func = nullptr;
      continue;
    }
    if (Time::time + 1e-9 < timedCalls[i].due) continue;
    auto func = timedCalls[i].func;  // the call may add timed calls and move the vector
    if (timedCalls[i].repeat > 0.0f)
      timedCalls[i].due += timedCalls[i].repeat;
    else
      timedCalls[i].func = nullptr;
    if (func) func();
  }
  std::erase_if(timedCalls, [](const TimedCall& t) { return !t.func; });
}

void World::RunRoutines() {
  for (size_t i = 0, n = routines.size(); i < n; ++i) {
    RunningRoutine* r = routines[i].get();
    if (r->stopped) continue;
    Component* owner = r->owner.Get();
    if (!owner || owner->IsDestroying() || !owner->gameObject->ActiveInHierarchy()) {
      r->stopped = true;
      continue;
    }
    if (!r->routine.Tick()) r->stopped = true;
  }
  std::erase_if(routines, [](const std::unique_ptr<RunningRoutine>& r) { return r->stopped; });
}

// ---- lifecycle ------------------------------------------------------------------------------

Scene* World::SceneForNewObject(Transform* _parent) {
  if (_parent) return _parent->gameObject->scene;
  if (!activeScene) CreateScene("Untitled");
  return activeScene;
}

void World::RegisterComponent(Component* _c) {
  _c->registryIndex = components.size();
  components.push_back(_c);
  for (int p = 0; p < Component::PASS_COUNT; ++p)
    if (_c->passes & (1u << p)) {
      _c->passSlot[p] = static_cast<uint32_t>(passLists[p].size());
      passLists[p].push_back(_c);
    }
  ActivateComponent(_c);
}

void World::ActivateComponent(Component* _c) {
  if (_c->IsDestroying()) return;
  if (buildDepth > 0) {
    buildPending.emplace_back(_c);
    return;
  }
  if (!_c->gameObject->ActiveInHierarchy()) return;
  if (!_c->awoken) {
    _c->awoken = true;
    _c->Awake();
  }
  // Awake may have deactivated or destroyed its object.
  if (_c->enabled && !_c->enableCalled && _c->gameObject->ActiveInHierarchy() && !_c->IsDestroying()) {
    _c->enableCalled = true;
    _c->OnEnable();
    if (!_c->started && !_c->startQueued) {
      _c->startQueued = true;
      startQueue.emplace_back(_c);
    }
  }
}

void World::DeactivateComponent(Component* _c) {
  if (_c->enableCalled) {
    _c->enableCalled = false;
    _c->OnDisable();
  }
  StopRoutines(_c);
  CancelTimedCalls(_c);
}

void World::EndBuild() {
  assert(buildDepth > 0);
  if (--buildDepth > 0) return;
  std::vector<Ref<Component>> pending;
  pending.swap(buildPending);
  for (auto& r : pending)
    if (Component* c = r.Get()) ActivateComponent(c);
}

void World::RefreshActive(GameObject* _object) {
  Transform* parent = _object->transform.GetParent();
  bool parentActive = !parent || parent->gameObject->activeInHierarchy;
  bool now = _object->activeSelf && parentActive;
  if (now == _object->activeInHierarchy) return;
  _object->activeInHierarchy = now;
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < _object->components.size(); ++i) {
    Component* c = _object->components[i].get();
    if (_object->activeInHierarchy != now) break;  // a callback flipped it back; that call finished the job
    if (now)
      ActivateComponent(c);
    else
      DeactivateComponent(c);
  }
  auto children = _object->transform.Children();
  for (Transform* c : children) RefreshActive(c->gameObject);
}

void World::Destroy(Object* _object, float _delaySeconds) {
  if (!_object || _object->destroying) return;
  if (_delaySeconds > 0.0f) {
    delayedDestroys.push_back({Ref<Object>(_object), Time::time + _delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(_object)) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
      g->destroying = true;
      for (auto& c : g->components) c->destroying = true;
    }
  } else {
    _object->destroying = true;
  }
  destroyQueue.push_back(Ref<Object>(_object));
}

void World::FreeScheduled() {
  for (size_t i = 0; i < delayedDestroys.size(); ++i) {
    Object* o = delayedDestroys[i].object.Get();
    if (o && Time::time + 1e-9 >= delayedDestroys[i].due) Destroy(o);
  }
  std::erase_if(delayedDestroys, [](const DelayedDestroy& d) {
    Object* o = d.object.Get();
    return !o || o->destroying;
  });
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!destroyQueue.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue);
    for (auto& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        FreeObject(go);
      else
        FreeComponent(static_cast<Component*>(o));
    }
  }
}

void World::FreeObject(GameObject* _object) {
  // OnDisable and OnDestroy may change the hierarchy: hang new objects under the dying ones (born
  // dying, see GameObject::Create) or move a dying child under a live object. Everything that was
  // in the subtree at any point is freed, and callbacks run for whatever joined it meanwhile.
  std::vector<GameObject*> dying;
  std::unordered_set<GameObject*> seen;
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> subtree;
    CollectSubtree(_object, subtree);
    std::vector<GameObject*> fresh;
    for (GameObject* g : subtree)
      if (seen.insert(g).second) fresh.push_back(g);
    if (fresh.empty()) break;
    for (GameObject* g : fresh) {
      g->destroying = true;
      for (auto& c : g->components) c->destroying = true;
    }
    for (GameObject* g : fresh)
      for (size_t i = 0; i < g->components.size(); ++i) {
        Component* c = g->components[i].get();
        if (c->enableCalled) {
          c->enableCalled = false;
          c->OnDisable();
        }
      }
    for (GameObject* g : fresh)
      for (size_t i = 0; i < g->components.size(); ++i) {
        Component* c = g->components[i].get();
        if (c->awoken) c->OnDestroy();
      }
    dying.insert(dying.end(), fresh.begin(), fresh.end());
  }
  {
    std::vector<GameObject*> subtree;  // joined in the last round's callbacks: no more callbacks
    CollectSubtree(_object, subtree);
    for (GameObject* g : subtree)
      if (seen.insert(g).second) dying.push_back(g);
  }
  for (GameObject* g : dying)
    for (auto& c : g->components) {
      StopRoutines(c.get());
      CancelTimedCalls(c.get());
      Unregister(c.get());
    }
  // Cut every link to a live parent, so no live transform keeps a pointer to a freed one.
  for (GameObject* g : dying) {
    Transform* p = g->transform.GetParent();
    if (p && !seen.contains(p->gameObject)) {
      std::erase(p->children, &g->transform);
      g->transform.parent = nullptr;
      g->transform.Invalidate();
    }
  }
  // Children first, so no freed transform is ever reached through a parent.
  for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
    GameObject* g = *it;
    auto& objs = g->scene->objects;
    auto found = std::find_if(objs.begin(), objs.end(), [g](auto& u) { return u.get() == g; });
    assert(found != objs.end());
    std::unique_ptr<GameObject> owned = std::move(*found);
    objs.erase(found);
    owned->transform.children.clear();
  }
}

void World::FreeComponent(Component* _c) {
  if (_c->enableCalled) {
    _c->enableCalled = false;
    _c->OnDisable();
  }
  if (_c->awoken) _c->OnDestroy();
  StopRoutines(_c);
  CancelTimedCalls(_c);
  Unregister(_c);
  auto& list = _c->gameObject->components;
  std::erase_if(list, [_c](auto& u) { return u.get() == _c; });
}

void World::Unregister(Component* _c) {
  components[_c->registryIndex] = nullptr;
  for (int p = 0; p < Component::PASS_COUNT; ++p)
    if (_c->passes & (1u << p)) passLists[p][_c->passSlot[p]] = nullptr;
  ++freedSinceCompact;
}

void World::Compact() {
  if (freedSinceCompact < 64 && freedSinceCompact * 4 < components.size()) return;
  std::erase(components, nullptr);
  for (size_t i = 0; i < components.size(); ++i) components[i]->registryIndex = i;
  for (int p = 0; p < Component::PASS_COUNT; ++p) {
    std::erase(passLists[p], nullptr);
    for (size_t i = 0; i < passLists[p].size(); ++i) passLists[p][i]->passSlot[p] = static_cast<uint32_t>(i);
  }
  freedSinceCompact = 0;
}

size_t World::ComponentCount() const {
  return static_cast<size_t>(std::count_if(components.begin(), components.end(), [](Component* c) { return c; }));
}

void World::SendApplicationPause(bool _paused) {
  for (size_t i = 0, n = components.size(); i < n; ++i) {
    Component* c = components[i];
    if (c && c->enableCalled && !c->IsDestroying()) c->OnApplicationPause(_paused);
  }
}

// ---- timed calls and routines ---------------------------------------------------------------

void World::AddTimedCall(Component* _owner, std::function<void()> _func, float _delay, float _repeat) {
  if (!_func) return;
  timedCalls.push_back({Ref<Component>(_owner), std::move(_func), Time::time + std::max(0.0f, _delay), _repeat});
}

void World::CancelTimedCalls(const Component* _owner) {
  for (auto& t : timedCalls)
    if (t.owner.Get() == _owner) t.func = nullptr;
}

bool World::HasTimedCalls(const Component* _owner) const {
  return std::any_of(timedCalls.begin(), timedCalls.end(),
                     [_owner](const TimedCall& t) { return t.func && t.owner.Get() == _owner; });
}

uint64_t World::StartRoutine(Component* _owner, Routine _routine) {
  if (!_owner || _owner->IsDestroying() || !_owner->gameObject->ActiveInHierarchy()) {
    Log::Warning("ROUTINE", "routine not started: its object '{}' is inactive or destroyed",
                 _owner ? _owner->gameObject->name : std::string("?"));
    return 0;
  }
  auto r = std::make_unique<RunningRoutine>();
  r->id = nextRoutineId++;
  r->owner = Ref<Component>(_owner);
  r->routine = std::move(_routine);
  uint64_t id = r->id;
  RunningRoutine* raw = r.get();
  routines.push_back(std::move(r));
  // The body runs to its first await now, as the caller expects.
  if (!raw->routine.Tick()) raw->stopped = true;
  return id;
}

void World::StopRoutine(uint64_t _id) {
  for (auto& r : routines)
    if (r->id == _id) r->stopped = true;
}

void World::StopRoutines(const Component* _owner) {
  for (auto& r : routines)
    if (r->owner.Get() == _owner) r->stopped = true;
}

// ---- scenes ---------------------------------------------------------------------------------

void World::RegisterScene(const std::string& _name, SceneBuilder _builder, std::vector<SceneLoadStep> _steps) {
  builders[_name] = std::move(_builder);
  loadSteps[_name] = std::move(_steps);
}

void World::LoadScene(const std::string& _name, LoadSceneMode _mode) {
  pendingLoads.push_back({_name, _mode, nullptr, 0, nullptr});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& _name, LoadSceneMode _mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(_name)) {
    // Said at once, so a loading screen can fall back instead of waiting for nothing.
    Log::Error("SCENE", "no scene named '{}' is registered; nothing loaded", _name);
    op->failed = true;
    op->isDone = true;
    return op;
  }
  const std::vector<SceneLoadStep>& steps = loadSteps[_name];
  if (steps.empty())
    pendingLoads.push_back({_name, _mode, op, std::max(1, asyncLoadFrames), nullptr});
  else
    pendingLoads.push_back({_name, _mode, op, 0, std::make_shared<SceneLoadJob>(steps)});
  return op;
}

Scene* World::CreateScene(const std::string& _name) {
  scenes.push_back(std::make_unique<Scene>(_name));
  activeScene = scenes.back().get();
  return activeScene;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes) out.push_back(s.get());
  return out;
}

void World::KeepAcrossLoads(GameObject* _object) {
  if (!_object) return;
  if (_object->transform.GetParent()) {
    Log::Warning("SCENE", "only root objects are kept across loads: '{}' has a parent", _object->name);
    return;
  }
  MoveToScene(_object, persistentScene);
}

void World::MoveToScene(GameObject* _root, Scene* _scene) {
  std::vector<GameObject*> subtree;
  CollectSubtree(_root, subtree);
  for (GameObject* g : subtree) {
    if (g->scene == _scene) continue;
    auto& from = g->scene->objects;
    auto it = std::find_if(from.begin(), from.end(), [g](auto& u) { return u.get() == g; });
    if (it == from.end()) continue;
    _scene->objects.push_back(std::move(*it));
    from.erase(it);
    g->scene = _scene;
  }
}

void World::UnloadScene(Scene* _scene) {
  if (activeScene == _scene) activeScene = nullptr;
  // Every object goes through FreeObject (OnDestroy, registry slot cleared) before the scene is
  // dropped; dropping one still registered would leave the frame loop a dangling component.
  for (int round = 0; round < 8 && _scene->ObjectCount() > 0; ++round) {
    for (GameObject* root : _scene->RootObjects()) Destroy(root);
    FreeScheduled();
  }
  if (_scene->ObjectCount() > 0) {
    Log::Error("SCENE", "'{}' keeps making objects while it unloads; dropping {} of them", _scene->Name(),
               _scene->ObjectCount());
    for (auto& g : _scene->objects)
      for (auto& c : g->components) {
        StopRoutines(c.get());
        CancelTimedCalls(c.get());
        Unregister(c.get());
      }
  }
  std::erase_if(scenes, [_scene](auto& s) { return s.get() == _scene; });
}

void World::PerformSceneLoad() {
  if (pendingLoads.empty()) return;
  // Background loads advance one step a frame; the first ready load (or a synchronous one) runs.
  for (size_t i = 0; i < pendingLoads.size(); ++i) {
    PendingLoad& p = pendingLoads[i];
    if (p.job) {
      // The frame after the last step builds, so a loading screen sees the full bar once.
      const bool wasDone = p.job->Done();
      if (!wasDone) p.job->Advance(deterministicLoads);
      p.operation->progress = 0.9f * p.job->Fraction();
      p.framesLeft = wasDone ? 0 : 1;
    } else if (p.operation && p.framesLeft > 0) {
      --p.framesLeft;
      int total = std::max(1, asyncLoadFrames);
      p.operation->progress = 0.9f * static_cast<float>(total - p.framesLeft) / static_cast<float>(total);
    }
  }
  auto ready = std::find_if(pendingLoads.begin(), pendingLoads.end(), [](const PendingLoad& p) {
    return !p.operation || (p.framesLeft == 0 && p.operation->allowSceneActivation);
  });
  if (ready == pendingLoads.end()) return;
  PendingLoad load = std::move(*ready);
  pendingLoads.erase(ready);

  auto builder = builders.find(load.name);
  if (builder == builders.end()) {
    Log::Error("SCENE", "no scene named '{}' is registered; nothing loaded", load.name);
    if (load.operation) {
      load.operation->failed = true;
      load.operation->isDone = true;
    }
    return;
  }
  // A synchronous load does the scene's preparation in place (cached work makes this cheap).
  if (!load.operation) SceneLoadJob::RunInPlace(loadSteps[load.name]);
  Scene* previousActive = activeScene;
  std::vector<Scene*> old;
  for (auto& s : scenes)
    if (s.get() != persistentScene) old.push_back(s.get());
  // The new scene is active before the old ones go, so whatever their OnDestroy makes (a manager
  // looked up on the way out) lands in a scene that stays.
  Scene* scene = CreateScene(load.name);
  if (load.mode == LoadSceneMode::SINGLE) {
    for (Scene* s : old) UnloadScene(s);
    previousActive = nullptr;
  }
  const auto buildStart = std::chrono::steady_clock::now();
  {
    BuildScope scope;
    builder->second();
  }
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
  if (load.mode == LoadSceneMode::ADDITIVE && previousActive) activeScene = previousActive;
  if (load.operation) {
    load.operation->progress = 1.0f;
    load.operation->isDone = true;
  }
  Log::Debug("SCENE", "loaded '{}' ({} objects) in {:.1f} ms", scene->Name(), scene->ObjectCount(), buildMs);
}

// ---- GameObject, Component, Scene -----------------------------------------------------------

GameObject* GameObject::Create(std::string _name, Transform* _parent) {
  World& w = World::Current();
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = std::move(_name);
  GameObject* raw = go.get();
  raw->scene = w.SceneForNewObject(_parent);
  // Made under an object that is being destroyed: it goes with it and never wakes.
  raw->destroying = _parent && _parent->gameObject->IsDestroying();
  raw->scene->objects.push_back(std::move(go));
  if (_parent) raw->transform.SetParent(_parent, false);
  return raw;
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> _component) {
  Component* c = _component.get();
  c->gameObject = this;
  c->transform = &transform;
  c->name = name;
  c->destroying = destroying;
  components.push_back(std::move(_component));
  World::Current().RegisterComponent(c);
}

void GameObject::SetActive(bool _active) {
  if (activeSelf == _active) return;
  activeSelf = _active;
  World::Current().RefreshActive(this);
}

void GameObject::OnParentChanged() {
  World& w = World::Current();
  Transform* p = transform.GetParent();
  if (p && p->gameObject->scene != scene) w.MoveToScene(this, p->gameObject->scene);
  w.RefreshActive(this);
}

void Component::SetEnabled(bool _enabled) {
  if (enabled == _enabled) return;
  enabled = _enabled;
  if (!awoken || !gameObject->ActiveInHierarchy() || IsDestroying()) return;
  World& w = World::Current();
  if (enabled && !enableCalled) {
    enableCalled = true;
    OnEnable();
    if (!started && !startQueued) {
      startQueued = true;
      w.startQueue.emplace_back(this);
    }
  } else if (!enabled && enableCalled) {
    enableCalled = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return enabled && gameObject->ActiveInHierarchy(); }

void Component::Invoke(std::function<void()> _func, float _delaySeconds, float _repeatSeconds) {
  World::Current().AddTimedCall(this, std::move(_func), _delaySeconds, _repeatSeconds);
}
void Component::CancelInvoke() { World::Current().CancelTimedCalls(this); }
bool Component::IsInvoking() const { return World::Current().HasTimedCalls(this); }
uint64_t Component::StartCoroutine(Routine _routine) { return World::Current().StartRoutine(this, std::move(_routine)); }
void Component::StopCoroutine(uint64_t _id) { World::Current().StopRoutine(_id); }
void Component::StopAllCoroutines() { World::Current().StopRoutines(this); }

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects)
    if (!o->transform.GetParent()) out.push_back(o.get());
  return out;
}

}  // namespace eng
