#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunStatic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/store/PrefStore.h"

namespace platform::os {
struct OsServices;
}
namespace platform::sdk {
struct SdkServices;
}

namespace platform::engine {

// A platform piece that hooks into the frame (physics, picture, sinks). Created on first use
// through Engine::GetModule<M>() and destroyed with the engine, after every object.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void PhysicsStep(float /*deltaTime*/) {}
  virtual void Animate() {}  // after the routines, before LateUpdate
  virtual void Picture() {}
  virtual void FrameEnd() {}
};

struct EngineConfig {
  std::unique_ptr<store::PrefStore> store;  // default: an in-memory store
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;  // empty: no files (no analytics log)
  bool echoLog = false;
  bool windowMode = false;  // the desktop build: SDK simulations run on their own
};

// One run of the game: owns every object, the frame loop, routines, invokes, time, the store and
// the platform services. Making a new Engine starts a new run (run-wide statics reset).
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static Engine* CurrentOrNull() noexcept;

  // One frame of `realSeconds` real time, in the documented order.
  void Step(float realSeconds);
  // Frames of `frame` real seconds until `seconds` have passed.
  void StepSeconds(float seconds, float frame = 1.0f / 60.0f);
  void StepFrames(int frames, float frame = 1.0f / 60.0f);

  void LoadScene(int buildIndex);
  [[nodiscard]] int ActiveSceneIndex() const noexcept { return activeScene; }
  [[nodiscard]] bool SceneLoadPending() const noexcept { return pendingScene.has_value(); }

  GameObject& CreateObject(std::string_view name, Transform* parent);
  // Deferred to the end of the frame, or `delay` seconds of game time later.
  void Destroy(Object* target, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject& object);
  GameObject& Instantiate(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                          Transform* parent);
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const noexcept { return objects; }
  // Moves on whenever an object or a component is added or a destroyed one is freed: what a search
  // by type found stays valid (if not active or alive) while it stands still.
  [[nodiscard]] std::uint64_t ObjectsVersion() const noexcept { return objectsVersion; }

  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  [[nodiscard]] TimeState& time() noexcept { return timeState; }
  [[nodiscard]] RandomGenerator& random() noexcept { return rng; }
  [[nodiscard]] LogSink& log() noexcept { return *logSink; }
  [[nodiscard]] store::PrefStore& Prefs() noexcept { return *prefs; }
  // Hands the store to the next run (scenario `restart`); drains it first.
  [[nodiscard]] std::unique_ptr<store::PrefStore> ReleaseStore();
  [[nodiscard]] os::OsServices& os() noexcept { return *osServices; }
  [[nodiscard]] sdk::SdkServices& sdk() noexcept { return *sdkServices; }
  [[nodiscard]] bool windowMode() const noexcept { return config.windowMode; }
  [[nodiscard]] const std::filesystem::path& dataDir() const noexcept { return config.dataDir; }

  template <class M>
  M& GetModule();

  void RequestQuit();
  [[nodiscard]] bool QuitRequested() const noexcept { return quitRequested; }

  // While a scope is open, Awake and OnEnable of new components wait until it closes, so a
  // builder or a copy sets every field first.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine;
  };

  // Components added inside the open build scope, in the order they were added (a scene export
  // writes that order).
  [[nodiscard]] const std::vector<Component*>& AwaitingAwake() const noexcept { return awakeQueue; }

  // Routines and invokes (used by Component).
  [[nodiscard]] Scheduler& scheduler() noexcept { return routineScheduler; }

  // Used by GameObject.
  void ComponentAttached(Component& component);
  void ActivationChanged(GameObject& object, bool nowActive);
  void EnabledChanged(Component& component);

 private:
  struct DelayedDestroy {
    Object* target;
    std::shared_ptr<LifeToken> life;
    double due;
  };

  void Activate(Component& c);
  void Deactivate(Component& c);
  void RunStarts();
  void RunUpdates(bool late);
  void RunDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CollectTree(GameObject& object, std::vector<GameObject*>& out);
  void DoSceneLoad(int buildIndex);
  void PurgeDeadObjects();
  template <class Fn>
  void ForEachModule(Fn fn);
  void SetActiveQuiet(GameObject& g, bool parentActive);

  EngineConfig config;
  Engine* previous = nullptr;
  std::unique_ptr<LogSink> logSink;
  TimeState timeState;
  RandomGenerator rng;
  std::unique_ptr<store::PrefStore> prefs;
  std::unique_ptr<os::OsServices> osServices;
  std::unique_ptr<sdk::SdkServices> sdkServices;

  std::vector<std::unique_ptr<GameObject>> objects;
  std::uint64_t objectsVersion = 0;
  std::vector<Component*> updateList;
  std::vector<Component*> lateUpdateList;
  std::vector<Component*> startQueue;
  std::vector<Component*> awakeQueue;  // held while a BuildScope is open
  int buildDepth = 0;
  Scheduler routineScheduler{timeState};
  std::vector<Object*> destroyQueue;
  std::vector<DelayedDestroy> delayedDestroys;
  bool anyDestroyed = false;

  std::optional<int> pendingScene;
  int activeScene = -1;
  bool quitRequested = false;

  std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects) {
    if (!object->IsAlive() || (!includeInactive && !object->activeInHierarchy())) continue;
    for (const auto& c : object->Components())
      if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& object : objects) {
    if (!object->IsAlive() || (!includeInactive && !object->activeInHierarchy())) continue;
    for (const auto& c : object->Components())
      if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
  }
  return out;
}

template <class M>
M& Engine::GetModule() {
  static_assert(std::is_base_of_v<EngineModule, M>);
  for (auto& [type, module] : modules)
    if (type == typeid(M)) return static_cast<M&>(*module);
  auto made = std::make_unique<M>();
  M& ref = *made;
  modules.emplace_back(typeid(M), std::move(made));
  return ref;
}

// Free functions in the usual game style.
void Destroy(Object* target, float delay = 0.0f);
inline void Destroy(Object& target, float delay = 0.0f) {
  Destroy(&target, delay);
}
void DontDestroyOnLoad(GameObject& object);
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform* parent);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace platform::engine
