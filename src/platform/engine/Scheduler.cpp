#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform::engine {

struct Scheduler::RoutineEntry {
  // Read by the per-frame passes: kept together at the front.
  Routine::Handle handle;
  std::uint64_t waitFrame = 0;  // frame in which it last suspended
  WaitKind wait = WaitKind::None;  // what it waits for since it last suspended
  bool running = false;
  bool stopped = false;  // stopped or ended: its frame is gone or goes once it suspends
  std::uint64_t id = 0;
  Component* owner = nullptr;
  GameObject* object = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::string name;
};

struct Scheduler::InvokeEntry {
  double due = 0.0;
  double rate = -1.0;  // below 0: once
  std::uint64_t seq = 0;
  bool cancelled = false;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::function<void()> fn;
  std::string name;

  [[nodiscard]] bool Gone() const { return cancelled || !ownerLife->alive; }
};

Scheduler::Scheduler(const TimeState& time) : timeState(time) {}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines) {
    if (r->handle) r->handle.destroy();
    r->handle = nullptr;
  }
  gameTimed.clear();
  realTimed.clear();
  deferred.clear();
  routines.clear();
  invokes.clear();
  endOfFrameWaiting = 0;
}

void Scheduler::Push(std::vector<Timed>& heap, const Timed& item) {
  heap.push_back(item);
  std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}

Scheduler::Timed Scheduler::Pop(std::vector<Timed>& heap) {
  std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
  Timed item = heap.back();
  heap.pop_back();
  return item;
}

// Runs the routine to its next suspension and files it under what it now waits for.
void Scheduler::Resume(RoutineEntry& e) {
  if (e.stopped || !e.handle) return;
  Routine::promise_type& p = e.handle.promise();
  p.wait = WaitKind::None;
  e.wait = WaitKind::None;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.stopped || e.handle.done()) {  // stopped while it ran, or ended: suspended now, so it can go
    e.stopped = true;
    e.handle.destroy();
    e.handle = nullptr;
    routineFinished = true;
    return;
  }
  // It suspended just now: in this frame, at this frame's times.
  e.wait = p.wait;
  e.waitFrame = timeState.frameCount;
  switch (p.wait) {
    case WaitKind::GameSeconds: Push(gameTimed, {timeState.time + p.seconds, e.id, &e, nullptr}); break;
    case WaitKind::RealSeconds: Push(realTimed, {timeState.realtime + p.seconds, e.id, &e, nullptr}); break;
    case WaitKind::EndOfFrame: ++endOfFrameWaiting; break;
    default: break;
  }
}

void Scheduler::RunTimed() {
  const std::uint64_t frame = timeState.frameCount;
  const std::uint64_t firstSeqOfPhase = nextSequence;
  // Next-frame routines, in start order. One started or suspended in this pass has this frame's
  // waitFrame, so it waits for the next; the bound keeps out those started during the pass.
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines[i];
    if (e.wait == WaitKind::NextFrame && e.waitFrame < frame && !e.stopped) Resume(e);
  }
  RunGameTimed(frame, firstSeqOfPhase);
  RunRealTimed(frame);
}

void Scheduler::RunGameTimed(std::uint64_t frame, std::uint64_t firstSeqOfPhase) {
  const double now = timeState.time + kDueSlack;
  while (!gameTimed.empty() && gameTimed.front().due <= now) {
    Timed item = Pop(gameTimed);
    if (RoutineEntry* r = item.routine) {
      if (r->stopped) continue;
      if (r->waitFrame >= frame) {  // suspended this frame: not before the next
        deferred.push_back(item);
        continue;
      }
      Resume(*r);
      continue;
    }
    InvokeEntry& inv = *item.invoke;
    if (inv.Gone()) continue;
    if (inv.seq >= firstSeqOfPhase) {  // made during this phase: from the next frame on
      deferred.push_back(item);
      continue;
    }
    if (inv.rate < 0.0) {  // one-shot: done before it runs, so it may invoke itself again
      inv.cancelled = true;
      invokeFinished = true;
    }
    inv.fn();  // the entry stays put until a sweep, whatever fn schedules or cancels
    if (!inv.cancelled) {
      inv.due += inv.rate;
      Push(gameTimed, {inv.due, inv.seq, nullptr, &inv});
    }
  }
  for (const Timed& item : deferred) Push(gameTimed, item);
  deferred.clear();
}

void Scheduler::RunRealTimed(std::uint64_t frame) {
  const double now = timeState.realtime + kDueSlack;
  while (!realTimed.empty() && realTimed.front().due <= now) {
    Timed item = Pop(realTimed);
    RoutineEntry& r = *item.routine;
    if (r.stopped) continue;
    if (r.waitFrame >= frame) {
      deferred.push_back(item);
      continue;
    }
    Resume(r);
  }
  for (const Timed& item : deferred) Push(realTimed, item);
  deferred.clear();
}

void Scheduler::RunEndOfFrame() {
  if (endOfFrameWaiting == 0) return;
  // Counted again as they suspend; the bound keeps routines started during the pass for the next frame.
  endOfFrameWaiting = 0;
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines[i];
    if (e.wait == WaitKind::EndOfFrame && !e.stopped) Resume(e);
  }
}

// Destroying a component or object stops its routines and cancels its invokes, so finished
// entries are all marked; a frame that finished nothing costs nothing here.
void Scheduler::Sweep() {
  auto goneItem = [](const Timed& t) { return t.routine ? t.routine->stopped : t.invoke->cancelled; };
  if (routineFinished || invokeFinished) {
    for (auto* heap : {&gameTimed, &realTimed}) {
      std::erase_if(*heap, goneItem);
      std::make_heap(heap->begin(), heap->end(), std::greater<>{});
    }
  }
  if (routineFinished) {
    std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& r) {
      if (r->running || !r->stopped) return false;
      if (r->handle) r->handle.destroy();
      return true;
    });
    routineFinished = false;
  }
  if (invokeFinished) {
    std::erase_if(invokes, [](const std::unique_ptr<InvokeEntry>& inv) { return inv->cancelled; });
    invokeFinished = false;
  }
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

template <class Pred>
void Scheduler::StopMatching(Pred pred) {
  for (auto& r : routines) {
    if (r->stopped || !pred(*r)) continue;
    r->stopped = true;
    routineFinished = true;
    // A suspended frame can go now; a running one goes once it suspends.
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  }
}

void Scheduler::StopRoutine(Component& owner, Coroutine id) {
  StopMatching([&](const RoutineEntry& r) { return r.owner == &owner && r.id == id.id; });
}

void Scheduler::StopRoutines(Component& owner, std::string_view name) {
  StopMatching([&](const RoutineEntry& r) { return r.owner == &owner && r.name == name; });
}

void Scheduler::StopAllRoutines(Component& owner) {
  StopMatching([&](const RoutineEntry& r) { return r.owner == &owner; });
}

void Scheduler::StopRoutinesOfObject(GameObject& object) {
  StopMatching([&](const RoutineEntry& r) { return r.object == &object; });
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
  Push(gameTimed, {inv->due, inv->seq, nullptr, inv.get()});
  invokes.push_back(std::move(inv));
}

void Scheduler::CancelInvokes(Component& owner, std::string_view name, bool all) {
  for (auto& inv : invokes)
    if (!inv->cancelled && inv->owner == &owner && (all || inv->name == name)) {
      inv->cancelled = true;
      invokeFinished = true;
    }
}

bool Scheduler::HasInvoke(const Component& owner, std::string_view name) const {
  return std::any_of(invokes.begin(), invokes.end(), [&](const auto& inv) {
    return inv->owner == &owner && !inv->cancelled && inv->name == name;
  });
}

}  // namespace platform::engine
