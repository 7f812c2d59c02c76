#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

#include "platform/engine/Reflection.h"
#include "platform/engine/Resources.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PrefStore.h"

namespace platform::engine {
namespace {
thread_local Engine* current = nullptr;
// Accumulated 1/60 s steps are not exact; a due time this close counts as reached.
constexpr double kDueSlack = 1e-5;
}  // namespace

struct Engine::RoutineEntry {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  GameObject* object = nullptr;
  std::string name;
  std::uint64_t id = 0;
  bool running = false;
  bool stopped = false;

  [[nodiscard]] bool Finished() const { return stopped || !handle || handle.done(); }
};

struct Engine::InvokeEntry {
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::string name;
  double due = 0.0;
  double rate = -1.0;  // below 0: once
  std::function<void()> fn;
  std::uint64_t seq = 0;
  bool cancelled = false;
};

namespace detail {
double GameTimeNow() { return current ? current->time().time : 0.0; }
double RealTimeNow() { return current ? current->time().realtime : 0.0; }
std::uint64_t FrameNow() { return current ? current->time().frameCount : 0; }
}  // namespace detail

Engine::Engine(EngineConfig cfg) : config(std::move(cfg)), rng(config.seed) {
  previous = current;
  current = this;
  RunStaticBase::ResetAll();
  logSink = std::make_unique<LogSink>();
  logSink->echo = config.echoLog;
  prefs = config.store ? std::move(config.store) : std::make_unique<store::MemoryStore>();
  if (!config.dataDir.empty()) Resources::SetPersistentDataPath(config.dataDir);
  osServices = std::make_unique<os::OsServices>();
  sdkServices = std::make_unique<sdk::SdkServices>(config.dataDir);
  sdkServices->ads.windowMode = config.windowMode;
}

Engine::~Engine() {
  for (auto& object : objects)
    if (object->IsAlive() && !object->transform().parent()) DestroyNow(*object);
  for (auto& r : routines) {
    if (r->handle) r->handle.destroy();
    r->handle = nullptr;
  }
  routines.clear();
  invokes.clear();
  updateList.clear();
  lateUpdateList.clear();
  startQueue.clear();
  awakeQueue.clear();
  objects.clear();
  while (!modules.empty()) modules.pop_back();
  if (sdkServices) sdkServices->events.Flush();
  if (prefs) prefs->Drain();
  sdkServices.reset();
  osServices.reset();
  prefs.reset();
  logSink.reset();
  current = previous;
}

Engine& Engine::Current() {
  if (!current) {
    Log::Error("No engine is running on this thread: create an Engine before using the game.");
    std::abort();
  }
  return *current;
}

Engine* Engine::CurrentOrNull() noexcept { return current; }

std::unique_ptr<store::PrefStore> Engine::ReleaseStore() {
  prefs->EndFrame();
  prefs->Drain();
  auto out = std::move(prefs);
  prefs = std::make_unique<store::MemoryStore>();
  return out;
}

void Engine::RequestQuit() {
  quitRequested = true;
  prefs->EndFrame();
  prefs->Drain();
}

// ---------------------------------------------------------------- frame

void Engine::Step(float realSeconds) {
  if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;
  TimeState& t = timeState;
  ++t.frameCount;
  const float unscaled = std::min(realSeconds, t.maximumDeltaTime);
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaled;
  t.realtime += realSeconds;
  osServices->clock.Advance(realSeconds);
  sdkServices->Tick(realSeconds);

  if (pendingScene) {  // 1. a load requested last frame
    int index = *pendingScene;
    pendingScene.reset();
    DoSceneLoad(index);
  }
  RunStarts();                                                 // 2.
  ForEachModule([&](EngineModule& m) { m.PhysicsStep(t.deltaTime); });  // 3.
  RunUpdates(false);                                           // 4.
  RunTimedRoutines();                                          // 5.
  SweepRoutines();
  RunUpdates(true);                                            // 6.
  ForEachModule([](EngineModule& m) { m.Picture(); });                  // 7.
  RunEndOfFrameRoutines();                                     // 8.
  SweepRoutines();
  RunDestroys();                                               // 9.
  prefs->EndFrame();
  sdkServices->events.Flush();
  ForEachModule([](EngineModule& m) { m.FrameEnd(); });
}

template <class Fn>
void Engine::ForEachModule(Fn fn) {
  // By index: a callback may make the first use of another module, which grows the list.
  for (std::size_t i = 0; i < modules.size(); ++i) fn(*modules[i].second);
}

void Engine::StepSeconds(float seconds, float frame) {
  const double target = timeState.realtime + seconds;
  while (timeState.realtime + kDueSlack < target) Step(frame);
}

void Engine::StepFrames(int frames, float frame) {
  for (int i = 0; i < frames; ++i) Step(frame);
}

void Engine::RunStarts() {
  bool progress = true;
  while (progress && !startQueue.empty()) {
    progress = false;
    std::vector<Component*> queue;
    queue.swap(startQueue);
    for (Component* c : queue) {
      if (!c->IsAlive() || c->started) continue;
      if (!c->isActiveAndEnabled()) {
        startQueue.push_back(c);
        continue;
      }
      c->started = true;
      c->startQueued = false;
      c->Start();
      progress = true;
    }
  }
}

void Engine::RunUpdates(bool late) {
  auto& list = late ? lateUpdateList : updateList;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c->started || !c->enabledSelf || !c->owner->activeInHierarchyFlag || !c->IsAlive()) continue;
    if (late) c->LateUpdate();
    else c->Update();
  }
}

bool Engine::Resume(RoutineEntry& entry) {
  if (entry.Finished()) return false;
  entry.handle.promise().wait = WaitKind::None;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  return true;
}

void Engine::RunTimedRoutines() {
  const TimeState& t = timeState;
  struct Due {
    int category;  // next-frame routines, then game-time items, then real-time routines
    double due;
    std::uint64_t seq;
    RoutineEntry* routine;
    InvokeEntry* invoke;
    bool operator>(const Due& o) const {
      if (category != o.category) return category > o.category;
      if (due != o.due) return due > o.due;
      return seq > o.seq;
    }
  };
  std::priority_queue<Due, std::vector<Due>, std::greater<>> ready;
  std::uint64_t seq = 0;
  for (auto& r : routines) {
    if (r->Finished() || r->running) continue;
    const auto& p = r->handle.promise();
    if (p.waitFrame >= t.frameCount) continue;  // suspended this frame: not before the next
    switch (p.wait) {
      case WaitKind::NextFrame: ready.push({0, 0.0, seq++, r.get(), nullptr}); break;
      case WaitKind::GameSeconds:
        if (p.due <= t.time + kDueSlack) ready.push({1, p.due, seq++, r.get(), nullptr});
        break;
      case WaitKind::RealSeconds:
        if (p.due <= t.realtime + kDueSlack) ready.push({2, p.due, seq++, r.get(), nullptr});
        break;
      default: break;
    }
  }
  for (auto& inv : invokes)
    if (!inv->cancelled && inv->ownerLife->alive && inv->due <= t.time + kDueSlack)
      ready.push({1, inv->due, inv->seq, nullptr, inv.get()});

  while (!ready.empty()) {
    Due item = ready.top();
    ready.pop();
    if (item.routine) {
      Resume(*item.routine);
      continue;
    }
    InvokeEntry& inv = *item.invoke;
    if (inv.cancelled || !inv.ownerLife->alive) continue;
    if (inv.rate < 0.0) inv.cancelled = true;  // one-shot: done before it runs, so it may re-invoke itself
    auto fn = inv.fn;
    fn();
    if (!inv.cancelled && inv.rate >= 0.0) {
      inv.due += inv.rate;
      if (inv.due <= t.time + kDueSlack) ready.push({1, inv.due, inv.seq, nullptr, &inv});
    }
  }
  std::erase_if(invokes, [](const auto& inv) { return inv->cancelled || !inv->ownerLife->alive; });
}

void Engine::RunEndOfFrameRoutines() {
  std::vector<RoutineEntry*> ready;
  for (auto& r : routines)
    if (!r->Finished() && !r->running && r->handle.promise().wait == WaitKind::EndOfFrame)
      ready.push_back(r.get());
  for (RoutineEntry* r : ready) Resume(*r);
}

void Engine::SweepRoutines() {
  std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& r) {
    if (r->running) return false;
    if (r->stopped || !r->ownerLife->alive || !r->handle || r->handle.done()) {
      if (r->handle) r->handle.destroy();
      r->handle = nullptr;
      return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- routines and invokes

Coroutine Engine::StartRoutine(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.owner || !owner.owner->activeInHierarchy() || !owner.IsAlive()) {
    Log::Warning("Coroutine '" + std::string(name) + "' couldn't be started because the game object '" +
                 (owner.owner ? owner.owner->name : std::string("?")) + "' is inactive.");
    h.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->handle = h;
  entry->owner = &owner;
  entry->ownerLife = owner.Life();
  entry->object = owner.owner;
  entry->name = std::string(name);
  entry->id = nextRoutineId++;
  RoutineEntry& ref = *entry;
  routines.push_back(std::move(entry));
  Resume(ref);
  return Coroutine{ref.id};
}

namespace {
template <class Entries, class Pred>
void StopMatching(Entries& routines, Pred pred) {
  for (auto& r : routines) {
    if (r->stopped || !pred(*r)) continue;
    r->stopped = true;
    // A suspended frame can go now; a running one goes once it suspends.
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  }
}
}  // namespace

void Engine::StopRoutine(Component& owner, Coroutine id) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner && r.id == id.id; });
}

void Engine::StopRoutines(Component& owner, std::string_view name) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner && r.name == name; });
}

void Engine::StopAllRoutines(Component& owner) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner; });
}

void Engine::StopRoutinesOfObject(GameObject& object) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.object == &object; });
}

void Engine::AddInvoke(Component& owner, std::string_view name, float delay, float rate,
                       std::function<void()> fn) {
  auto inv = std::make_unique<InvokeEntry>();
  inv->owner = &owner;
  inv->ownerLife = owner.Life();
  inv->name = std::string(name);
  inv->due = timeState.time + std::max(0.0f, delay);
  if (rate > 0.0f) {
    inv->rate = rate;
  } else if (rate == 0.0f) {
    Log::Error("InvokeRepeating '" + std::string(name) + "' needs a rate above 0; it runs once.");
  }
  inv->fn = std::move(fn);
  inv->seq = nextSequence++;
  invokes.push_back(std::move(inv));
}

void Engine::CancelInvokes(Component& owner, std::string_view name, bool all) {
  for (auto& inv : invokes)
    if (inv->owner == &owner && (all || inv->name == name)) inv->cancelled = true;
}

bool Engine::HasInvoke(const Component& owner, std::string_view name) const {
  return std::any_of(invokes.begin(), invokes.end(), [&](const auto& inv) {
    return inv->owner == &owner && !inv->cancelled && inv->name == name;
  });
}

// ---------------------------------------------------------------- life cycle

Engine::BuildScope::BuildScope(Engine& e) : engine(e) { ++engine.buildDepth; }

Engine::BuildScope::~BuildScope() {
  if (--engine.buildDepth > 0) return;
  std::vector<Component*> queue;
  queue.swap(engine.awakeQueue);
  for (Component* c : queue)
    if (c->IsAlive() && c->owner->activeInHierarchy()) engine.Activate(*c);
}

void Engine::ComponentAttached(Component& component) {
  if (buildDepth > 0) {
    awakeQueue.push_back(&component);
    return;
  }
  if (component.owner->activeInHierarchy()) Activate(component);
}

void Engine::Activate(Component& c) {
  if (!c.awoken) {
    c.awoken = true;
    if (c.hasUpdate) updateList.push_back(&c);
    if (c.hasLateUpdate) lateUpdateList.push_back(&c);
    c.Awake();
    if (!c.IsAlive() || !c.owner->activeInHierarchy()) return;
  }
  if (c.enabledSelf && !c.onEnableCalled) {
    c.onEnableCalled = true;
    c.OnEnable();
  }
  if (!c.started && !c.startQueued) {
    c.startQueued = true;
    startQueue.push_back(&c);
  }
}

void Engine::Deactivate(Component& c) {
  if (!c.onEnableCalled) return;
  c.onEnableCalled = false;
  c.OnDisable();
}

void Engine::ActivationChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
      Component& c = *object.components[i];
      if (!c.IsAlive()) continue;
      if (buildDepth > 0 && !c.awoken) continue;  // activated when the build completes
      Activate(c);
    }
  } else {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
      Component& c = *object.components[i];
      if (c.IsAlive()) Deactivate(c);
    }
    StopRoutinesOfObject(object);
  }
}

void Engine::EnabledChanged(Component& component) {
  if (!component.owner || !component.owner->activeInHierarchy()) return;
  if (buildDepth > 0 && !component.awoken) return;
  if (component.enabledSelf) Activate(component);
  else Deactivate(component);
}

GameObject& Engine::CreateObject(std::string_view name, Transform* parent) {
  auto object = std::make_unique<GameObject>();
  GameObject& g = *object;
  g.name = std::string(name);
  objects.push_back(std::move(object));
  auto transform = std::make_unique<Transform>();
  Transform* t = transform.get();
  g.transformComponent = t;
  g.Attach(std::move(transform), typeid(Transform), false, false, &GameObject::CloneAs<Transform>);
  if (parent) {
    t->parentTransform = parent;
    parent->children.push_back(t);
    g.activeInHierarchyFlag = parent->gameObject().activeInHierarchy();
  }
  return g;
}

void Engine::Destroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  if (delay > 0.0f) {
    delayedDestroys.push_back({target, target->Life(), timeState.time + delay});
  } else {
    destroyQueue.push_back(target);
    delayedDestroys.push_back({target, target->Life(), -1.0});
  }
}

void Engine::RunDestroys() {
  // Every queued target is also in delayedDestroys with due -1 so that its life token is held.
  destroyQueue.clear();
  while (true) {
    std::vector<DelayedDestroy> due;
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
      if (it->due <= timeState.time + kDueSlack) {
        due.push_back(*it);
        it = delayedDestroys.erase(it);
      } else {
        ++it;
      }
    }
    if (due.empty()) break;
    for (auto& d : due) {
      if (!d.life->alive) continue;
      if (auto* g = dynamic_cast<GameObject*>(d.target)) DestroyNow(*g);
      else if (auto* c = dynamic_cast<Component*>(d.target)) DestroyComponentNow(*c);
    }
  }
  if (anyDestroyed) {
    SweepRoutines();
    PurgeDeadObjects();
  }
}

void Engine::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children)
    if (child->IsAlive()) CollectTree(child->gameObject(), out);
}

void Engine::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* g : tree)
    for (auto& c : g->components)
      if (c->IsAlive()) Deactivate(*c);
  for (GameObject* g : tree) {
    StopRoutinesOfObject(*g);
    for (std::size_t i = 0; i < g->components.size(); ++i) {
      Component& c = *g->components[i];
      if (!c.IsAlive()) continue;
      CancelInvokes(c, {}, true);
      if (c.awoken) c.OnDestroy();
    }
  }
  if (Transform* parent = object.transform().parentTransform) {
    std::erase(parent->children, &object.transform());
    object.transform().parentTransform = nullptr;
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components) c->MarkDestroyed();
    g->MarkDestroyed();
  }
  anyDestroyed = true;
}

void Engine::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  if (&component == component.owner->transformComponent) {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead.");
    return;
  }
  Deactivate(component);
  StopAllRoutines(component);
  CancelInvokes(component, {}, true);
  if (component.awoken) component.OnDestroy();
  component.MarkDestroyed();
  anyDestroyed = true;
}

void Engine::PurgeDeadObjects() {
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(updateList, dead);
  std::erase_if(lateUpdateList, dead);
  std::erase_if(startQueue, dead);
  std::erase_if(awakeQueue, dead);
  std::erase_if(invokes, [](const auto& inv) { return !inv->ownerLife->alive; });
  for (auto& object : objects)
    if (object->IsAlive())
      std::erase_if(object->components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  std::erase_if(objects, [](const std::unique_ptr<GameObject>& g) { return !g->IsAlive(); });
  anyDestroyed = false;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  object.transform().root()->gameObject().keepAcrossLoads = true;
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(int buildIndex) { pendingScene = buildIndex; }

void Engine::DoSceneLoad(int buildIndex) {
  prefs->EndFrame();
  prefs->Drain();
  const SceneInfo* info = SceneRegistry::Find(buildIndex);
  if (!info) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build; the load is ignored.");
    return;
  }
  std::vector<GameObject*> roots;
  for (auto& object : objects)
    if (object->IsAlive() && !object->transform().parent() && !object->keepAcrossLoads) roots.push_back(object.get());
  for (GameObject* g : roots) DestroyNow(*g);
  delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                                       [](const DelayedDestroy& d) { return !d.life->alive; }),
                        delayedDestroys.end());
  SweepRoutines();
  PurgeDeadObjects();
  activeScene = buildIndex;
  timeState.levelLoadTime = timeState.time;
  BuildScope scope(*this);
  info->build();
}

// ---------------------------------------------------------------- copies

namespace {
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> components;
};
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                                Transform* parent) {
  BuildScope scope(*this);
  CloneMap clones;
  std::function<GameObject&(const GameObject&, Transform*)> cloneTree = [&](const GameObject& src,
                                                                            Transform* under) -> GameObject& {
    GameObject& g = CreateObject(src.name, under);
    g.tag = src.tag;
    g.layer = src.layer;
    g.activeSelfFlag = src.activeSelfFlag;
    Transform& t = g.transform();
    t.localPosition = src.transform().localPosition;
    t.localRotation = src.transform().localRotation;
    t.localScale = src.transform().localScale;
    clones.map[&src] = &g;
    clones.map[&src.transform()] = &t;
    for (std::size_t i = 1; i < src.components.size(); ++i) {
      const Component& c = *src.components[i];
      if (!c.IsAlive()) continue;
      std::unique_ptr<Component> copy = c.cloneFn ? c.cloneFn(c) : nullptr;
      if (!copy) {
        Log::Warning("Instantiate: " + Reflection::ClassName(c) + " on '" + src.name + "' cannot be copied.");
        continue;
      }
      Component& added = g.Attach(std::move(copy), c.type, c.hasUpdate, c.hasLateUpdate, c.cloneFn);
      added.enabledSelf = c.enabledSelf;
      clones.map[&c] = &added;
      clones.components.push_back(&added);
    }
    for (Transform* child : src.transform().children)
      if (child->IsAlive()) cloneTree(child->gameObject(), &t);
    return g;
  };
  GameObject& root = cloneTree(original, parent);
  root.name += "(Clone)";

  // References inside the copied tree point at the copies; references outside keep their targets.
  for (Component* c : clones.components) {
    const ClassInfo* info = Reflection::Find(c->type);
    if (!info) continue;
    for (const MemberInfo& m : info->members) {
      if (!m.refTargets || !m.setRefTarget) continue;
      std::vector<Object*> targets = m.refTargets(c);
      for (std::size_t i = 0; i < targets.size(); ++i)
        if (auto it = clones.map.find(targets[i]); targets[i] && it != clones.map.end()) m.setRefTarget(c, i, it->second);
    }
  }

  if (position) root.transform().SetPosition(*position);
  if (rotation) root.transform().SetRotation(*rotation);
  SetActiveQuiet(root, parent ? parent->gameObject().activeInHierarchy() : true);
  return root;
}

void Engine::SetActiveQuiet(GameObject& g, bool parentActive) {
  // Flags only: the copy's components are still waiting in the build queue.
  g.activeInHierarchyFlag = g.activeSelfFlag && parentActive;
  for (Transform* child : g.transform().children) SetActiveQuiet(child->gameObject(), g.activeInHierarchyFlag);
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* target, float delay) {
  if (Engine* e = Engine::CurrentOrNull()) e->Destroy(target, delay);
}
void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }
GameObject& Instantiate(const GameObject& original) {
  return Engine::Current().Instantiate(original, nullptr, nullptr, nullptr);
}
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return Engine::Current().Instantiate(original, nullptr, nullptr, parent);
}
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Engine::Current().Instantiate(original, &position, &rotation, parent);
}

}  // namespace platform::engine
