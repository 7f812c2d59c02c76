#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <queue>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform::engine {

struct Scheduler::RoutineEntry {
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

struct Scheduler::InvokeEntry {
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::string name;
  double due = 0.0;
  double rate = -1.0;  // below 0: once
  std::function<void()> fn;
  std::uint64_t seq = 0;
  bool cancelled = false;
};

Scheduler::Scheduler(const TimeState& time) : timeState(time) {}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines) {
    if (r->handle) r->handle.destroy();
    r->handle = nullptr;
  }
  routines.clear();
  invokes.clear();
}

bool Scheduler::Resume(RoutineEntry& entry) {
  if (entry.Finished()) return false;
  entry.handle.promise().wait = WaitKind::None;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  return true;
}

void Scheduler::RunTimed() {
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
  for (auto& r : routines) {
    if (r->Finished() || r->running) continue;
    const auto& p = r->handle.promise();
    if (p.waitFrame >= t.frameCount) continue;  // suspended this frame: not before the next
    switch (p.wait) {
      case WaitKind::NextFrame: ready.push({0, 0.0, r->id, r.get(), nullptr}); break;
      case WaitKind::GameSeconds:
        if (p.due <= t.time + kDueSlack) ready.push({1, p.due, r->id, r.get(), nullptr});
        break;
      case WaitKind::RealSeconds:
        if (p.due <= t.realtime + kDueSlack) ready.push({2, p.due, r->id, r.get(), nullptr});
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

void Scheduler::RunEndOfFrame() {
  std::vector<RoutineEntry*> ready;
  for (auto& r : routines)
    if (!r->Finished() && !r->running && r->handle.promise().wait == WaitKind::EndOfFrame)
      ready.push_back(r.get());
  for (RoutineEntry* r : ready) Resume(*r);
}

void Scheduler::Sweep() {
  std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& r) {
    if (r->running) return false;
    if (r->stopped || !r->ownerLife->alive || !r->handle || r->handle.done()) {
      if (r->handle) r->handle.destroy();
      r->handle = nullptr;
      return true;
    }
    return false;
  });
  std::erase_if(invokes, [](const auto& inv) { return !inv->ownerLife->alive; });
}

// ---------------------------------------------------------------- routines

Coroutine Scheduler::StartRoutine(Component& owner, std::string_view name, Routine routine) {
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
  entry->id = nextSequence++;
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

void Scheduler::StopRoutine(Component& owner, Coroutine id) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner && r.id == id.id; });
}

void Scheduler::StopRoutines(Component& owner, std::string_view name) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner && r.name == name; });
}

void Scheduler::StopAllRoutines(Component& owner) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.owner == &owner; });
}

void Scheduler::StopRoutinesOfObject(GameObject& object) {
  StopMatching(routines, [&](const RoutineEntry& r) { return r.object == &object; });
}

// ---------------------------------------------------------------- invokes

void Scheduler::AddInvoke(Component& owner, std::string_view name, float delay, float rate,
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

void Scheduler::CancelInvokes(Component& owner, std::string_view name, bool all) {
  for (auto& inv : invokes)
    if (inv->owner == &owner && (all || inv->name == name)) inv->cancelled = true;
}

bool Scheduler::HasInvoke(const Component& owner, std::string_view name) const {
  return std::any_of(invokes.begin(), invokes.end(), [&](const auto& inv) {
    return inv->owner == &owner && !inv->cancelled && inv->name == name;
  });
}

}  // namespace platform::engine
