/*
 * Runs the game one frame at a time and carries objects through their life, from creation to being
 * freed. Step moves the clock, performs a requested scene load, then runs starts, physics,
 * updates, routines, late updates and drawing, and destroys last. Components pass through
 * Activate, which wakes them, enables them and queues their Start. Destruction has two stages:
 * objects are first marked dead, and PurgeDeadObjects later frees them once the raw pointer lists
 * are cleared of them. Callbacks may add or destroy things at many points, so the order of steps
 * and the choice of loops matter.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Resources.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PrefStore.h"

namespace platform::engine {
namespace {
// One engine per thread is current. Each engine remembers the one it replaced and puts it back
// when destroyed, so nested engines must end in reverse order.
thread_local Engine* current = nullptr;
}  // namespace

// `config` is declared before `rng`, so the seed is read from the member after the move. The
// engine becomes current first, so code run by the rest of the constructor can already reach it.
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

// Objects go first, while modules, services and store still exist for their OnDisable and
// OnDestroy. Destroying a root takes its whole tree. Modules then leave in reverse order of
// creation, and events and preferences are written out before their owners are reset. The engine
// stays current until the very end.
Engine::~Engine() {
  for (auto& object : objects)
    if (object->IsAlive() && !object->transform().parent()) DestroyNow(*object);
  routineScheduler.Clear();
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

Engine* Engine::CurrentOrNull() noexcept {
  return current;
}

// Pending writes are finished before the store is handed over. An empty in-memory store takes its
// place, so Prefs() stays usable for the rest of this run.
std::unique_ptr<store::PrefStore> Engine::ReleaseStore() {
  prefs->EndFrame();
  prefs->Drain();
  auto out = std::move(prefs);
  prefs = std::make_unique<store::MemoryStore>();
  return out;
}

// Saves at once and sets a flag; it stops nothing itself, so whoever drives the frames has to
// check QuitRequested.
void Engine::RequestQuit() {
  quitRequested = true;
  prefs->EndFrame();
  prefs->Drain();
}

// ---------------------------------------------------------------- frame

void Engine::Step(float realSeconds) {
  // The negated test also catches NaN, which would fail a plain `< 0` check and then spoil every
  // clock it was added to.
  if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;
  // The SDKs before the frame's time moves: an answer they send on their own (the window's video)
  // then finds the game as an answer sent before the frame does, so a recording of it replays.
  sdkServices->Tick(realSeconds);
  TimeState& t = timeState;
  ++t.frameCount;
  // Caps game time after a long stall, but not real time: with a maximum of 0.1 and a time scale
  // of 0.5, a 2-second frame adds 0.05 to `time`, 0.1 to `unscaledTime` and 2 to `realtime`.
  const float unscaled = std::min(realSeconds, t.maximumDeltaTime);
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaled;
  t.realtime += realSeconds;
  osServices->clock.Advance(realSeconds);

  if (pendingScene) {  // 1. a load requested last frame
    // The request is cleared before loading, so a LoadScene called while this load runs is kept
    // for the next frame.
    int index = *pendingScene;
    pendingScene.reset();
    DoSceneLoad(index);
  }
  RunStarts();                                                          // 2.
  ForEachModule([&](EngineModule& m) { m.PhysicsStep(t.deltaTime); });  // 3.
  RunUpdates(false);                                                    // 4.
  routineScheduler.RunTimed();                                          // 5.
  routineScheduler.Sweep();
  ForEachModule([](EngineModule& m) { m.Animate(); });  // animators move what they drive
  RunUpdates(true);                                     // 6.
  ForEachModule([](EngineModule& m) { m.Picture(); });  // 7.
  routineScheduler.RunEndOfFrame();                     // 8.
  routineScheduler.Sweep();
  RunDestroys();  // 9.
  // Comes after the destroys, so preferences set in OnDestroy belong to this frame.
  prefs->EndFrame();
  sdkServices->events.Flush();
  ForEachModule([](EngineModule& m) { m.FrameEnd(); });
}

template <class Fn>
void Engine::ForEachModule(Fn fn) {
  // By index: a callback may make the first use of another module, which grows the list.
  for (std::size_t i = 0; i < modules.size(); ++i) fn(*modules[i].second);
}

// The slack keeps a rounding error just short of the target from costing one more frame.
void Engine::StepSeconds(float seconds, float frame) {
  const double target = timeState.realtime + seconds;
  while (timeState.realtime + kDueSlack < target) Step(frame);
}

void Engine::StepFrames(int frames, float frame) {
  for (int i = 0; i < frames; ++i) Step(frame);
}

// Repeats until a pass starts nothing, so components created in a Start are started in the same
// frame. Those not yet active go back in the queue with `startQueued` still set, which stops
// Activate from adding them twice. A pass that only puts components back ends the loop.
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
      // Marked before the call, so Start runs once even if it switches its own component off and
      // on.
      c->started = true;
      c->startQueued = false;
      c->RefreshRunnable();
      c->Start();
      progress = true;
    }
  }
}

void Engine::RunUpdates(bool late) {
  // By index up to the size at the start: a component added meanwhile starts first. The hooks
  // keep `runnable` current, so a change made by an earlier Update counts at once.
  auto& list = late ? lateUpdateList : updateList;
  // Components destroyed during the loop stay in the list with `runnable` false until the purge,
  // so indexes hold and the pointers remain valid.
  const std::size_t n = list.size();
  if (late) {
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list[i]; c->runnable) c->LateUpdate();
  } else {
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list[i]; c->runnable) c->Update();
  }
}

// ---------------------------------------------------------------- life cycle

Engine::BuildScope::BuildScope(Engine& e) : engine(e) {
  ++engine.buildDepth;
}

Engine::BuildScope::~BuildScope() {
  // Only the outermost scope releases the queue. The depth is already 0 here, so components added
  // by an Awake below are activated at once instead of being queued.
  if (--engine.buildDepth > 0) return;
  std::vector<Component*> queue;
  queue.swap(engine.awakeQueue);
  for (Component* c : queue)
    if (c->IsAlive() && c->owner->activeInHierarchy()) engine.Activate(*c);
}

void Engine::ComponentAttached(Component& component) {
  ++objectsVersion;
  if (buildDepth > 0) {
    awakeQueue.push_back(&component);
    return;
  }
  if (component.owner->activeInHierarchy()) Activate(component);
}

// Safe to repeat: the flags let Awake run once, OnEnable once per enabling, and put the component
// in the start queue once. A disabled component still gets Awake and waits in the queue until it
// is enabled. Update order is therefore the order of first activation.
void Engine::Activate(Component& c) {
  if (!c.awoken) {
    c.awoken = true;
    if (c.hasUpdate) updateList.push_back(&c);
    if (c.hasLateUpdate) lateUpdateList.push_back(&c);
    c.Awake();
    // Awake may have destroyed the component or deactivated its object. In the second case a later
    // activation skips Awake and carries on from here.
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

// OnDisable runs only to match an earlier OnEnable, so repeated calls do nothing.
void Engine::Deactivate(Component& c) {
  if (!c.onEnableCalled) return;
  c.onEnableCalled = false;
  c.OnDisable();
}

void Engine::ActivationChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    // Goes by index because Awake or OnEnable may add components to this same object and move the
    // array.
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
    routineScheduler.StopRoutinesOfObject(object);
  }
}

void Engine::EnabledChanged(Component& component) {
  if (!component.owner || !component.owner->activeInHierarchy()) return;
  // A component still waiting for its build to finish is skipped; closing the scope reads its
  // final enabled flag.
  if (buildDepth > 0 && !component.awoken) return;
  if (component.enabledSelf)
    Activate(component);
  else
    Deactivate(component);
}

GameObject& Engine::CreateObject(std::string_view name, Transform* parent) {
  auto object = std::make_unique<GameObject>();
  GameObject& g = *object;
  g.name = std::string(name);
  objects.push_back(std::move(object));
  ++objectsVersion;
  auto transform = std::make_unique<Transform>();
  Transform* t = transform.get();
  g.transformComponent = t;
  g.Attach(std::move(transform), typeid(Transform), false, false, &GameObject::CloneAs<Transform>);
  if (parent) {
    t->parentTransform = parent;
    parent->children.push_back(t);
    // A child made under an inactive parent starts inactive too.
    g.activeInHierarchyFlag = parent->gameObject().activeInHierarchy();
  }
  return g;
}

// Nothing dies here. The life token is stored beside the pointer because the target may be freed
// before its time comes. At game time 10 a delay of 2 is due at 12, while -1 is due at the next
// RunDestroys.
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
  // Due entries are taken out before any callback runs, and the search repeats because OnDestroy
  // may destroy more. Those requests are carried out in this same frame.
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
      // Ask the token, not the target: the object may have died with its parent or been freed in
      // an earlier frame.
      if (!d.life->alive) continue;
      if (auto* g = dynamic_cast<GameObject*>(d.target))
        DestroyNow(*g);
      else if (auto* c = dynamic_cast<Component*>(d.target))
        DestroyComponentNow(*c);
    }
  }
  if (anyDestroyed) {
    routineScheduler.Sweep();
    PurgeDeadObjects();
  }
}

void Engine::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children)
    if (child->IsAlive()) CollectTree(child->gameObject(), out);
}

// Works in passes over a list of the tree made beforehand: OnDisable for all, then OnDestroy for
// all, then marking. During OnDestroy the other members of the tree thus still count as alive.
// Memory is kept until PurgeDeadObjects.
void Engine::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* g : tree)
    for (auto& c : g->components)
      if (c->IsAlive()) Deactivate(*c);
  for (GameObject* g : tree) {
    routineScheduler.StopRoutinesOfObject(*g);
    for (std::size_t i = 0; i < g->components.size(); ++i) {
      Component& c = *g->components[i];
      if (!c.IsAlive()) continue;
      routineScheduler.CancelInvokes(c, {}, true);
      // A component that never had Awake gets no OnDestroy either.
      if (c.awoken) c.OnDestroy();
    }
  }
  // Only the top of the tree is unlinked, since links inside it die together. Otherwise a
  // surviving parent would keep a pointer to a freed child.
  if (Transform* parent = object.transform().parentTransform) {
    std::erase(parent->children, &object.transform());
    object.transform().parentTransform = nullptr;
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components) {
      c->MarkDestroyed();
      c->runnable = false;
    }
    g->MarkDestroyed();
  }
  anyDestroyed = true;
}

void Engine::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  // The rest of the engine calls transform() on objects without a check, so a living object must
  // keep its Transform.
  if (&component == component.owner->transformComponent) {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead.");
    return;
  }
  Deactivate(component);
  routineScheduler.StopAllRoutines(component);
  routineScheduler.CancelInvokes(component, {}, true);
  if (component.awoken) component.OnDestroy();
  component.MarkDestroyed();
  component.runnable = false;
  anyDestroyed = true;
}

// The pointer lists are filtered first, because the test reads the component and must run before
// it is freed. Components of dead objects go with their object. The version moves on so that
// cached searches are dropped.
void Engine::PurgeDeadObjects() {
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(updateList, dead);
  std::erase_if(lateUpdateList, dead);
  std::erase_if(startQueue, dead);
  std::erase_if(awakeQueue, dead);
  for (auto& object : objects)
    if (object->IsAlive())
      std::erase_if(object->components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  std::erase_if(objects, [](const std::unique_ptr<GameObject>& g) { return !g->IsAlive(); });
  anyDestroyed = false;
  ++objectsVersion;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The flag goes on the root because a scene load looks at roots only, so the whole tree is kept.
  object.transform().root()->gameObject().keepAcrossLoads = true;
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(int buildIndex) {
  // Takes effect in the next Step; a second request before then replaces the first.
  pendingScene = buildIndex;
}

void Engine::DoSceneLoad(int buildIndex) {
  prefs->EndFrame();
  prefs->Drain();
  // An unknown index returns before anything is destroyed, leaving the current scene running.
  const SceneInfo* info = SceneRegistry::Find(buildIndex);
  if (!info) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build; the load is ignored.");
    return;
  }
  // Roots are gathered first because DestroyNow runs callbacks that may create objects and so move
  // the list.
  std::vector<GameObject*> roots;
  for (auto& object : objects)
    if (object->IsAlive() && !object->transform().parent() && !object->keepAcrossLoads)
      roots.push_back(object.get());
  for (GameObject* g : roots) DestroyNow(*g);
  // Drops requests whose targets just died. Delayed destroys of objects kept across the load stay
  // pending.
  delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                                       [](const DelayedDestroy& d) { return !d.life->alive; }),
                        delayedDestroys.end());
  routineScheduler.Sweep();
  PurgeDeadObjects();
  activeScene = buildIndex;
  timeState.levelLoadTime = timeState.time;
  // Holds back Awake until build() has made the whole scene, so components can find one another.
  // It closes when this function returns.
  BuildScope scope(*this);
  info->build();
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* target, float delay) {
  // Does nothing when no engine is running, whereas DontDestroyOnLoad below goes through
  // Current(), which aborts.
  if (Engine* e = Engine::CurrentOrNull()) e->Destroy(target, delay);
}
void DontDestroyOnLoad(GameObject& object) {
  Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace platform::engine
