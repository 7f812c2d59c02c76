/*
 * Gives scene components their memory and forwards their requests to the engine running on the
 * calling thread. Small components are carved from shared, locked pools, while sizes outside the
 * pool range go to the global heap. Identity queries read the owning object, so they need an
 * attached component. Enable changes first refresh the cached runnable flag and then tell the
 * engine, which runs the callbacks. Routines and invokes are kept by the engine's scheduler, keyed
 * by the component that asked.
 */
#include "platform/engine/Component.h"

#include <array>
#include <mutex>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer's own allocator, so it still sees misuse
#else
constexpr bool kPooled = true;
#endif

// Free lists by size in steps of 16 bytes, filled from 64 KiB chunks kept for the whole run. Shared
// by the engines of every thread.
class ComponentPools {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 512;

  void* Take(std::size_t size) {
    // Rounds up to whole grains: 40 bytes give k = 2 and a 48-byte block, and 512 give k = 31, the
    // last class. Size 0 would wrap around, so operator new must keep it away from here.
    const std::size_t k = (size + kGrain - 1) / kGrain - 1;
    const std::size_t bytes = (k + 1) * kGrain;
    const std::lock_guard<std::mutex> hold(lock);
    if (FreeBlock* b = free[k]) {
      free[k] = b->next;
      return b;
    }
    // Both pointers start null, so the first request of a class sees zero bytes left and allocates
    // a chunk. Each class cuts from its own chunk, which keeps blocks of one size together.
    if (static_cast<std::size_t>(end[k] - next[k]) < bytes) {
      chunks.push_back(std::make_unique<char[]>(kChunk));  // a chunk's tail under `bytes` stays unused
      next[k] = chunks.back().get();
      end[k] = next[k] + kChunk;
    }
    void* p = next[k];
    next[k] += bytes;
    return p;
  }
  void Give(void* p, std::size_t size) noexcept {
    const std::size_t k = (size + kGrain - 1) / kGrain - 1;
    const std::lock_guard<std::mutex> hold(lock);
    // The link is stored in the freed block itself, so free lists need no memory of their own. The
    // last block given back is the first one taken again.
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free[k];
    free[k] = b;
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::size_t kChunk = 64 * 1024;
  static constexpr std::size_t kClasses = kLargest / kGrain;
  std::mutex lock;
  std::array<FreeBlock*, kClasses> free{};
  std::array<char*, kClasses> next{};
  std::array<char*, kClasses> end{};
  std::vector<std::unique_ptr<char[]>> chunks;
};

ComponentPools& Pools() {
  static auto* pools = new ComponentPools;  // never destroyed: components may outlive static destruction
  return *pools;
}

}  // namespace

// The size test must match the one in operator delete, or a block would go back to an allocator it
// did not come from.
void* Component::operator new(std::size_t size) {
  if (!kPooled || size == 0 || size > ComponentPools::kLargest) return ::operator new(size);
  return Pools().Take(size);
}

// The virtual destructor makes `size` that of the most derived class, even when deleting through a
// base pointer, so Give finds the same free list that Take used.
void Component::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > ComponentPools::kLargest) {
    ::operator delete(p);  // unsized: clang declares the sized form only with -fsized-deallocation
    return;
  }
  Pools().Give(p, size);
}

// Only the enabled flag and the type are carried over. Owner, clone function and life-cycle flags
// keep their defaults, so the copy goes through Awake and Start itself.
Component::Component(const Component& other)
    : Object(other), enabledSelf(other.enabledSelf), type(other.type) {}

Component::~Component() = default;

Transform& Component::transform() const noexcept {
  return owner->transform();
}
const std::string& Component::name() const noexcept {
  return owner->name;
}
const std::string& Component::tag() const noexcept {
  return owner->tag;
}
bool Component::CompareTag(std::string_view t) const noexcept {
  return owner->tag == t;
}

// Setting the same value again returns early and runs no callback. The runnable flag is refreshed
// before the engine is told, so OnEnable and OnDisable already see it current. Without an owner
// only the flag changes, and no engine is needed.
void Component::SetEnabled(bool value) {
  if (enabledSelf == value) return;
  enabledSelf = value;
  RefreshRunnable();
  if (owner && IsAlive()) Engine::Current().EnabledChanged(*this);
}

void Component::RefreshRunnable() noexcept {
  runnable = started && enabledSelf && owner && owner->activeInHierarchy() && IsAlive();
}

// Unlike the runnable flag this does not ask for `started`, because RunStarts uses it to decide
// whether Start may run.
bool Component::isActiveAndEnabled() const noexcept {
  return enabledSelf && owner && owner->activeInHierarchy() && IsAlive();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return Engine::Current().scheduler().StartRoutine(*this, {}, std::move(routine));
}

Coroutine Component::StartCoroutine(std::string_view routineName, Routine routine) {
  return Engine::Current().scheduler().StartRoutine(*this, routineName, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
  Engine::Current().scheduler().StopRoutine(*this, routine);
}
void Component::StopCoroutine(std::string_view routineName) {
  Engine::Current().scheduler().StopRoutines(*this, routineName);
}
void Component::StopAllCoroutines() {
  Engine::Current().scheduler().StopAllRoutines(*this);
}

// The rate of -1 is what sets a single call apart from a repeating one.
void Component::Invoke(std::string_view invokeName, float delay, std::function<void()> fn) {
  Engine::Current().scheduler().AddInvoke(*this, invokeName, delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string_view invokeName, float delay, float rate,
                                std::function<void()> fn) {
  Engine::Current().scheduler().AddInvoke(*this, invokeName, delay, rate, std::move(fn));
}

namespace {
// Looks the operation up once, when the invoke is made. An unknown name logs an error and yields
// an empty function, so the caller can still schedule it. The result holds a plain reference to
// the component, which is why destroying a component cancels its invokes.
std::function<void()> BoundOperation(Component& self, std::string_view name) {
  const MemberInfo* m = Reflection::MemberOf(&self, name);
  if (!m || !m->call) {
    Log::Error("Invoke: " + Reflection::ClassName(self) + " has no bound operation '" + std::string(name) +
               "'; bind it with engine::Bind in the class's .cpp.");
    return [] {};
  }
  return [&self, m] { m->call(self, Value{}); };
}
}  // namespace

void Component::Invoke(std::string_view operationName, float delay) {
  Invoke(operationName, delay, BoundOperation(*this, operationName));
}

void Component::InvokeRepeating(std::string_view operationName, float delay, float rate) {
  InvokeRepeating(operationName, delay, rate, BoundOperation(*this, operationName));
}

void Component::CancelInvoke(std::string_view invokeName) {
  Engine::Current().scheduler().CancelInvokes(*this, invokeName, false);
}
// The final `true` asks for all of this component's invokes, so the empty name is not used as a
// filter.
void Component::CancelInvoke() {
  Engine::Current().scheduler().CancelInvokes(*this, {}, true);
}
bool Component::IsInvoking(std::string_view invokeName) const {
  return Engine::Current().scheduler().HasInvoke(*this, invokeName);
}

}  // namespace platform::engine
