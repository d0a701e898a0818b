// The component lifecycle as the frame loop drives it, including changes made in the middle of a
// pass, build scopes, hierarchy activation, deferred and delayed destruction, handles and search.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using ::testing::ElementsAreArray;
constexpr float DT = 1.0f / 60.0f;

// Writes "<object>.<callback>" to a shared journal and runs the test's action for that callback.
class Probe : public eng::Component {
 public:
  // Null until the test wires it, and Note then writes nothing. A Probe added outside a build
  // scope to an active object wakes within AddComponent, so its Awake goes unrecorded.
  std::vector<std::string>* journal = nullptr;
  std::map<std::string, std::function<void()>> actions;
  // Awake copies this into valueSeenInAwake, which shows whether the wiring came before or after
  // waking. The -1 there means Awake has not run.
  int wiredValue = 0;
  int valueSeenInAwake = -1;

  void Awake() override {
    valueSeenInAwake = wiredValue;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& _callback) {
    if (journal) journal->push_back(gameObject->name + "." + _callback);
    auto it = actions.find(_callback);
    if (it != actions.end()) {
      // The action is moved out and its entry erased before the call, because an action may itself
      // add to this map, as DestroyDuringOnDestroy does. Calling it in place would also let it
      // replace the function that is running.
      auto action = std::move(it->second);
      actions.erase(it);  // each action fires once
      action();
    }
  }
};

// Adds nothing; it exists so that a search for Probe can be shown to find a subclass.
class Derived : public Probe {};

class Lifecycle : public ::testing::Test {
 public:
  std::vector<std::string> journal;  // outlives the world: teardown still writes to it
  eng::World world;

  // Wired inside a build scope, so the journal sees Awake too.
  Probe* Make(const std::string& _name, eng::Transform* _parent = nullptr) {
    // Waking waits until this scope closes, after the journal is set. Inside a caller's scope it
    // waits for the outermost one, so Make also works within larger builds.
    eng::BuildScope scope;
    Probe* p = eng::GameObject::Create(_name, _parent)->AddComponent<Probe>();
    p->journal = &journal;
    return p;
  }
  // Steps one frame and marks its end in the journal.
  void Frame() {
    world.Step(DT);
    journal.push_back("|");
  }
};

// Switching the object or the component calls OnDisable and OnEnable at once, not at the next
// frame, and Start runs only the first time. The third frame leaves a bare "|" since the component
// is disabled, and the destroyed object gets no Update in its last frame.
TEST_F(Lifecycle, OneObjectFromCreationToDestruction) {
  Probe* a = Make("A");
  Frame();
  Frame();
  a->gameObject->SetActive(false);
  a->gameObject->SetActive(true);
  a->SetEnabled(false);
  Frame();
  a->SetEnabled(true);
  eng::Destroy(a->gameObject);
  Frame();
  EXPECT_THAT(journal, ElementsAreArray({"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "|",
                                         "A.Update", "A.LateUpdate", "|",                           //
                                         "A.OnDisable", "A.OnEnable", "A.OnDisable", "|",           //
                                         "A.OnEnable", "A.OnDisable", "A.OnDestroy", "|"}));
}

// A acts on B in the middle of frame 2; both were created, in that order, before frame 1.
struct PassCase {
  // The frames23 list covers two frames so that it shows both what happens in the frame of the
  // change and what settles in the next one.
  const char* name;
  const char* when;  // A's callback that acts
  std::function<void(Lifecycle&, Probe* _a, Probe* _b)> act;
  std::vector<std::string> frames23;  // journal of frames 2 and 3
};

class ChangesDuringAPass : public Lifecycle, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ChangesDuringAPass, TakeEffectAsTheContractSays) {
  const PassCase& c = GetParam();
  Probe* a = Make("A");
  Probe* b = Make("B");
  Frame();
  journal.clear();
  // Installed only after frame 1, so the Start calls are over and the action fires in frame 2.
  // Since an action fires once, frame 3 runs without interference.
  a->actions[c.when] = [&, a, b] { c.act(*this, a, b); };
  Frame();
  Frame();
  EXPECT_THAT(journal, ElementsAreArray(c.frames23));
}

// The cases pin these rules: a new object wakes at once but gets Start and Update only from the
// next frame; a deactivated one drops out of the running pass immediately; a destroyed one gets no
// further updates, while its OnDisable and OnDestroy wait for the end of the frame.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ChangesDuringAPass,
    ::testing::Values(
        PassCase{"CreateDuringUpdate", "Update",
                 [](Lifecycle& _f, Probe*, Probe*) { _f.Make("C"); },
                 {"A.Update", "C.Awake", "C.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate", "|",  //
                  "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate", "|"}},
        PassCase{"DeactivateLaterObject", "Update",
                 [](Lifecycle&, Probe*, Probe* _b) { _b->gameObject->SetActive(false); },
                 {"A.Update", "B.OnDisable", "A.LateUpdate", "|", "A.Update", "A.LateUpdate", "|"}},
        PassCase{"DestroyLaterObject", "Update",
                 [](Lifecycle&, Probe*, Probe* _b) { eng::Destroy(_b->gameObject); },
                 {"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy", "|", "A.Update", "A.LateUpdate", "|"}},
        PassCase{"DestroySelf", "Update",
                 [](Lifecycle&, Probe* _a, Probe*) { eng::Destroy(_a->gameObject); },
                 {"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "|", "B.Update",
                  "B.LateUpdate", "|"}},
        PassCase{"DestroyComponentOnly", "LateUpdate",
                 [](Lifecycle&, Probe*, Probe* _b) { eng::Destroy(_b); },
                 {"A.Update", "B.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy", "|", "A.Update",
                  "A.LateUpdate", "|"}},
        PassCase{"ActivateSleepingObject", "Update",
                 [](Lifecycle& _f, Probe*, Probe*) {
                   // Made inactive inside a scope, so it has never woken.
                   eng::GameObject* go;
                   {
                     eng::BuildScope scope;
                     go = eng::GameObject::Create("C");
                     go->AddComponent<Probe>()->journal = &_f.journal;
                     // This must happen before the scope closes, or the closing scope would wake
                     // the object.
                     go->SetActive(false);
                   }
                   // A marker in the journal: Awake must come after it, which proves that
                   // activation and not creation woke the object.
                   _f.journal.push_back("(C made)");
                   go->SetActive(true);
                 },
                 {"A.Update", "(C made)", "C.Awake", "C.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate",
                  "|", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate", "|"}},
        // Made and thrown away in one frame: its Start must never run (nor touch freed memory).
        PassCase{"CreateAndDestroyInOneFrame", "Update",
                 [](Lifecycle& _f, Probe*, Probe*) { eng::Destroy(_f.Make("C")->gameObject); },
                 {"A.Update", "C.Awake", "C.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate", "C.OnDisable",
                  "C.OnDestroy", "|", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "|"}},
        PassCase{"DestroyDuringOnDestroy", "Update",
                 [](Lifecycle&, Probe* _a, Probe* _b) {
                   // Runs during the end-of-frame destruction, when B has already had its Update
                   // and LateUpdate. B must still go in the same sweep, before the "|", which
                   // leaves frame 3 empty.
                   _a->actions["OnDestroy"] = [_b] { eng::Destroy(_b->gameObject); };
                   eng::Destroy(_a->gameObject);
                 },
                 {"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.OnDisable",
                  "B.OnDestroy", "|", "|"}}),
    [](const auto& _info) { return std::string(_info.param.name); });

// Passes call only the classes that override their hook; these cover the ways a class can.
class Silent : public eng::Component {};
// Overrides its hook as a private member. The pass must find and call it all the same.
class LateOnly : public eng::Component {
 public:
  std::vector<std::string>* journal = nullptr;

 private:
  void LateUpdate() override { journal->push_back(gameObject->name + ".LateUpdate"); }
};
class FixedOnly : public eng::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override { journal->push_back(gameObject->name + ".FixedUpdate"); }
};
// Declares no hook of its own, so a pass that looked only at the class itself would miss the
// FixedUpdate it inherits.
class FixedByBase : public FixedOnly {};

TEST_F(Lifecycle, PassesKeepCreationOrderAcrossManyFreedComponents) {
  // Enough freed components to compact the registry between the two frames.
  std::vector<eng::GameObject*> doomed;
  // Makes 100 Silent components and, on the odd objects, 50 FixedOnly ones: 150 to be freed, all
  // created ahead of the survivors, so that compaction has to move every survivor.
  for (int i = 0; i < 100; ++i) {
    eng::GameObject* go = eng::GameObject::Create("S" + std::to_string(i));
    go->AddComponent<Silent>();
    if (i % 2) go->AddComponent<FixedOnly>()->journal = &journal;
    doomed.push_back(go);
  }
  Make("A");
  eng::GameObject* late = eng::GameObject::Create("L");
  late->AddComponent<Silent>();
  late->AddComponent<LateOnly>()->journal = &journal;
  eng::GameObject* fixed = eng::GameObject::Create("F");
  fixed->AddComponent<FixedByBase>()->journal = &journal;
  Make("B");
  Frame();
  // The first frame ran them, the next one frees them, and only the frame after that is recorded,
  // once the registry has settled.
  for (eng::GameObject* go : doomed) eng::Destroy(go);
  Frame();
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAreArray({"F.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "L.LateUpdate",
                                         "B.LateUpdate", "|"}));
  // The survivors are the Probes of A and B, the Silent and LateOnly on L, and the FixedByBase on
  // F. Silent counts although no pass calls it.
  EXPECT_EQ(world.ComponentCount(), 5u);
}

// Make opens and closes scopes of its own inside this one, and closing those must not wake
// anything yet.
TEST_F(Lifecycle, BuildScopeWakesAfterWiringInCreationOrder) {
  Probe* parent;
  Probe* child;
  Probe* late;
  {
    eng::BuildScope scope;
    parent = Make("P");
    child = Make("C", parent->transform);
    // A second Probe on P, made after C. It wakes last, which shows that the order follows the
    // components' creation and does not group them by object.
    late = parent->gameObject->AddComponent<Probe>();
    late->journal = &journal;
    parent->wiredValue = 7;
    child->wiredValue = 8;
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the scope is open";
  }
  EXPECT_THAT(journal, ElementsAreArray({"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Awake", "P.OnEnable"}));
  EXPECT_EQ(parent->valueSeenInAwake, 7);
  EXPECT_EQ(child->valueSeenInAwake, 8);
}

// Callbacks run from the parent down in both directions. Off was switched off by itself, so it
// appears in neither list: its own flag is kept apart from the state inherited from its parents.
TEST_F(Lifecycle, DeactivatingAParentReachesTheWholeSubtree) {
  Probe* p = Make("P");
  Probe* c = Make("C", p->transform);
  Probe* g = Make("G", c->transform);
  Probe* off = Make("Off", p->transform);
  off->gameObject->SetActive(false);
  Frame();
  journal.clear();

  p->gameObject->SetActive(false);
  EXPECT_THAT(journal, ElementsAreArray({"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
  EXPECT_FALSE(g->gameObject->ActiveInHierarchy());
  EXPECT_TRUE(g->gameObject->ActiveSelf());
  Frame();
  journal.clear();

  p->gameObject->SetActive(true);
  EXPECT_THAT(journal, ElementsAreArray({"P.OnEnable", "C.OnEnable", "G.OnEnable"}));
  EXPECT_FALSE(off->gameObject->ActiveInHierarchy()) << "an object switched off itself stays off";

  // Moving under an inactive parent deactivates; moving out again wakes.
  journal.clear();
  // P is active again here, but Off is not, so moving G under it is what disables G. With no
  // parent, G depends only on its own flag, which is still set, and it is enabled again within the
  // call.
  g->transform->SetParent(off->transform);
  g->transform->SetParent(nullptr);
  EXPECT_THAT(journal, ElementsAreArray({"G.OnDisable", "G.OnEnable"}));
}

// OnDestroy may hang a new child under the dying object, or move a dying child to a live one;
// neither may leave a freed object reachable.
TEST_F(Lifecycle, HierarchyChangesInsideOnDestroyLeaveNothingDangling) {
  Probe* root = Make("Root");
  Probe* child = Make("Child", root->transform);
  Probe* keeper = Make("Keeper");
  // Hangs a new object under one that is already being destroyed. Its missing Awake in the journal
  // and the object count below show that it went along with Root.
  root->actions["OnDestroy"] = [&] { Make("Orphan", root->transform); };
  // Moving the child under a live parent does not save it: it is already marked as dying, and
  // Keeper must end up without a stale child entry.
  child->actions["OnDestroy"] = [&] { child->transform->SetParent(keeper->transform); };
  Frame();
  journal.clear();
  eng::Destroy(root->gameObject);
  Frame();
  EXPECT_THAT(journal, ElementsAreArray({"Keeper.Update", "Keeper.LateUpdate", "Root.OnDisable", "Child.OnDisable",
                                         "Root.OnDestroy", "Child.OnDestroy", "|"}))
      << "an object made under a dying one is born dying and never wakes";
  EXPECT_EQ(keeper->transform->ChildCount(), 0u);
  // Only Keeper is left; neither Orphan nor Child may remain registered with the scene.
  EXPECT_EQ(world.GetActiveScene()->ObjectCount(), 1u);
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAreArray({"Keeper.Update", "Keeper.LateUpdate", "|"}));
}

TEST_F(Lifecycle, ComponentsOnInactiveObjectsSleepUntilActivated) {
  eng::GameObject* go = eng::GameObject::Create("S");
  go->SetActive(false);
  Probe* s = go->AddComponent<Probe>();
  // Setting the journal after AddComponent loses nothing here, because the object is already
  // inactive and Awake has not run.
  s->journal = &journal;
  Frame();
  eng::Destroy(go);
  Frame();
  EXPECT_THAT(journal, ElementsAreArray({"|", "|"})) << "never woken, so no OnDisable or OnDestroy either";
}

TEST_F(Lifecycle, HandlesReadNoneOnceFreedAndStayNone) {
  Probe* a = Make("A");
  eng::Ref<eng::GameObject> object(a->gameObject);
  eng::Ref<Probe> component(a);
  // A handle converts to one of a base type and must go empty together with the handle it came
  // from.
  eng::Ref<eng::Object> asObject(component);
  eng::Destroy(a->gameObject);
  // Destroy only marks the object. The memory stays valid until the end of the frame, so the
  // handle still resolves and IsDestroying tells the difference.
  EXPECT_EQ(object.Get(), a->gameObject) << "still valid until the end of the frame";
  EXPECT_TRUE(object->IsDestroying());
  Frame();
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(asObject, nullptr);
  EXPECT_FALSE(component);

  // New objects reuse freed slots; old handles must not see them.
  for (int i = 0; i < 8; ++i) Make("N" + std::to_string(i));
  // The eight new objects may sit in the very slots the old handles point to, so a handle has to
  // recognise its own object and not just an occupied slot.
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(eng::Ref<Probe>(nullptr), nullptr);
}

struct DelayCase {
  const char* name;
  float timeScale;
  // The delay of 0.5 s counts in scaled time: at scale 1 a frame adds 1/60 s and 30 frames are
  // needed, at 0.5 it takes 60, and at 0 the delay never runs out.
  int freedAfterFrame;  // -1: still alive after 200 frames
};

class DelayedDestroy : public Lifecycle, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, WaitsForGameTime) {
  eng::Time::timeScale = GetParam().timeScale;
  Probe* a = Make("A");
  Probe* b = Make("B");
  eng::Ref<eng::GameObject> object(a->gameObject);
  eng::Ref<Probe> component(b);
  // One delay is set on a whole object and one on a single component of another object, so both
  // forms of Destroy must free at the same frame.
  eng::Destroy(a->gameObject, 0.5f);
  eng::Destroy(b, 0.5f);
  int freedObject = -1, freedComponent = -1;
  for (int frame = 1; frame <= 200; ++frame) {
    world.Step(DT);
    // Keeps the first frame in which the handle reads null; the check for a negative value stops
    // later frames from overwriting it.
    if (freedObject < 0 && object == nullptr) freedObject = frame;
    if (freedComponent < 0 && component == nullptr) freedComponent = frame;
  }
  EXPECT_EQ(freedObject, GetParam().freedAfterFrame);
  EXPECT_EQ(freedComponent, GetParam().freedAfterFrame);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DelayedDestroy,
                         ::testing::Values(DelayCase{"NormalTime", 1.0f, 30}, DelayCase{"HalfSpeed", 0.5f, 60},
                                           DelayCase{"Paused", 0.0f, -1}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Lifecycle, FindObjectOfTypeSeesOnlyActiveLiveComponents) {
  EXPECT_EQ(eng::FindObjectOfType<Probe>(), nullptr);

  eng::GameObject* parent = eng::GameObject::Create("Parent");
  eng::GameObject* hidden = eng::GameObject::Create("Hidden", &parent->transform);
  // This Probe has no journal and wakes while its parent is still active, so only the inactive
  // parent hides it from the search afterwards.
  hidden->AddComponent<Probe>();
  parent->SetActive(false);
  EXPECT_EQ(eng::FindObjectOfType<Probe>(), nullptr) << "inactive parent hides it";

  Probe* doomed = Make("Doomed");
  eng::Destroy(doomed->gameObject);
  // No frame has run since Destroy, so the object still exists in memory; the search has to check
  // the mark.
  EXPECT_EQ(eng::FindObjectOfType<Probe>(), nullptr) << "scheduled for destruction counts as gone";

  eng::GameObject* kept = eng::GameObject::Create("Kept");
  Derived* derived = kept->AddComponent<Derived>();
  eng::KeepAcrossLoads(kept);
  EXPECT_EQ(eng::FindObjectOfType<Probe>(), derived) << "found through its base, in the persistent scene";
  EXPECT_EQ(eng::FindObjectOfType<Derived>(), derived);

  parent->SetActive(true);
  // The two are the Probe on Hidden, visible again through its parent, and the Derived one. Doomed
  // still does not count.
  EXPECT_EQ(eng::FindObjectsOfType<Probe>().size(), 2u);
}

TEST(WorldTeardown, ObjectsMadeDuringTeardownAreTornDownToo) {
  std::vector<std::string> journal;
  {
    eng::World world;
    // Declared after the world, so it closes first: A wakes with its journal wired, and only then
    // does the world tear it down.
    eng::BuildScope scope;
    Probe* a = eng::GameObject::Create("A")->AddComponent<Probe>();
    a->journal = &journal;
    a->actions["OnDestroy"] = [&journal] {
      // Closes at the end of this action, so Late wakes in the middle of the teardown. The world
      // must go on until such latecomers have had their OnDisable and OnDestroy as well.
      eng::BuildScope inner;
      eng::GameObject::Create("Late")->AddComponent<Probe>()->journal = &journal;
    };
  }
  EXPECT_THAT(journal, ElementsAreArray({"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy", "Late.Awake",
                                         "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy"}));
}

}  // namespace
