#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform::physics {
class Collider;
struct Collision;
}  // namespace platform::physics

namespace platform::engine {

class GameObject;
class Transform;
class Engine;

// Base of every scene component. Override the callbacks you need; a class that does not
// override Update or LateUpdate is never visited for them. Overrides must be public.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // a copy belongs to no object until attached
  ~Component() override;

  // Components come from pools by size, so those of one kind lie side by side and the update loops
  // walk them as an array rather than all over the heap (which costs a frame of many about twice).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
  virtual void OnTriggerStay(physics::Collider& /*other*/) {}
  virtual void OnTriggerExit(physics::Collider& /*other*/) {}
  virtual void OnCollisionEnter(physics::Collision& /*collision*/) {}

  [[nodiscard]] GameObject& gameObject() const noexcept { return *owner; }
  [[nodiscard]] Transform& transform() const noexcept;
  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] const std::string& tag() const noexcept;
  [[nodiscard]] bool CompareTag(std::string_view t) const noexcept;

  [[nodiscard]] bool enabled() const noexcept { return enabledSelf; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the routine at once up to its first suspension. Stopped when the owner object is
  // deactivated or destroyed (disabling only this component does not stop it).
  Coroutine StartCoroutine(Routine routine);
  // The same, under a name that StopCoroutine(name) can stop.
  Coroutine StartCoroutine(std::string_view routineName, Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopCoroutine(std::string_view routineName);
  void StopAllCoroutines();

  // Calls fn after `delay` seconds of game time (standing still at time scale 0).
  void Invoke(std::string_view invokeName, float delay, std::function<void()> fn);
  // Calls fn after `delay`, then every `rate` seconds; due times never drift.
  void InvokeRepeating(std::string_view invokeName, float delay, float rate, std::function<void()> fn);
  // The same, calling this class's bound operation of that name.
  void Invoke(std::string_view operationName, float delay);
  void InvokeRepeating(std::string_view operationName, float delay, float rate);
  void CancelInvoke(std::string_view invokeName);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view invokeName) const;

  // Type of the most derived class, as registered when the component was added.
  [[nodiscard]] std::type_index Type() const noexcept { return type; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;

  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  // Called by every hook that changes one of the runnable conditions.
  void RefreshRunnable() noexcept;

  // Started, enabled, alive and on an object active in the hierarchy: the one byte the update
  // loops read. First after the base, so it shares the cache line of the vtable pointer.
  bool runnable = false;
  bool enabledSelf = true;
  bool awoken = false;
  bool started = false;
  bool startQueued = false;
  bool onEnableCalled = false;  // OnEnable ran without a matching OnDisable
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  GameObject* owner = nullptr;
  CloneFn cloneFn = nullptr;
  std::type_index type = typeid(Component);
};

}  // namespace platform::engine
