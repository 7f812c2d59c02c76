/*
 * Keeps a component's enabled state and its cached `runnable` byte in step, and hands routines and
 * timed calls to the current engine's scheduler with this component as their owner. The Invoke
 * overloads without a function look up a bound operation by name and then take the same path as
 * the others. The accessors read through `owner`, so they need an attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

// The owner and the life-cycle flags keep their defaults, so a copy goes through its own Awake,
// OnEnable and Start.
Component::Component(const Component& other) : Object(other), enabledSelf(other.enabledSelf), type(other.type) {}

Component::~Component() = default;

Transform& Component::transform() const noexcept { return owner->transform(); }
const std::string& Component::name() const noexcept { return owner->name; }
const std::string& Component::tag() const noexcept { return owner->tag; }
bool Component::CompareTag(std::string_view t) const noexcept { return owner->tag == t; }

void Component::SetEnabled(bool value) {
  if (enabledSelf == value) return;
  enabledSelf = value;
  // The update loops read only `runnable`; without this, a component disabled by an earlier Update
  // would still run in the same frame.
  RefreshRunnable();
  if (owner && IsAlive()) Engine::Current().EnabledChanged(*this);
}

void Component::RefreshRunnable() noexcept {
  // Unlike isActiveAndEnabled this also asks for `started`, which keeps Update from running before
  // Start.
  runnable = started && enabledSelf && owner && owner->activeInHierarchy() && IsAlive();
}

bool Component::isActiveAndEnabled() const noexcept {
  return enabledSelf && owner && owner->activeInHierarchy() && IsAlive();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return Engine::Current().scheduler().StartRoutine(*this, {}, std::move(routine));
}

Coroutine Component::StartCoroutine(std::string_view routineName, Routine routine) {
  return Engine::Current().scheduler().StartRoutine(*this, routineName, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().scheduler().StopRoutine(*this, routine); }
void Component::StopCoroutine(std::string_view routineName) { Engine::Current().scheduler().StopRoutines(*this, routineName); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAllRoutines(*this); }

void Component::Invoke(std::string_view invokeName, float delay, std::function<void()> fn) {
  Engine::Current().scheduler().AddInvoke(*this, invokeName, delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string_view invokeName, float delay, float rate, std::function<void()> fn) {
  Engine::Current().scheduler().AddInvoke(*this, invokeName, delay, rate, std::move(fn));
}

namespace {
std::function<void()> BoundOperation(Component& self, std::string_view name) {
  const MemberInfo* m = Reflection::MemberOf(&self, name);
  if (!m || !m->call) {
    Log::Error("Invoke: " + Reflection::ClassName(self) + " has no bound operation '" + std::string(name) +
               "'; bind it with engine::Bind in the class's .cpp.");
    // A wrong name costs an error line now and an empty call later, so the caller keeps running.
    return [] {};
  }
  // Holds a reference, so the component must outlive the call; the engine cancels a component's
  // invokes when it destroys it.
  return [&self, m] { m->call(self, Value{}); };
}
}  // namespace

void Component::Invoke(std::string_view operationName, float delay) {
  Invoke(operationName, delay, BoundOperation(*this, operationName));
}

void Component::InvokeRepeating(std::string_view operationName, float delay, float rate) {
  InvokeRepeating(operationName, delay, rate, BoundOperation(*this, operationName));
}

void Component::CancelInvoke(std::string_view invokeName) { Engine::Current().scheduler().CancelInvokes(*this, invokeName, false); }
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view invokeName) const {
  return Engine::Current().scheduler().HasInvoke(*this, invokeName);
}

}  // namespace platform::engine
