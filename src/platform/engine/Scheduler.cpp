#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform::engine {

struct Scheduler::RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  GameObject* object = nullptr;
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

namespace {
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}  // namespace

Scheduler::Scheduler(const TimeState& time) : timeState(time) {}

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  for (Slot& s : slots)
    if (s.handle) s.handle.destroy();
  gameTimed.clear();
  realTimed.clear();
  deferred.clear();
  slots.clear();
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

// Runs a suspended, unstopped routine to its next suspension and files it under what it now
// waits for. Inline: the next-frame pass is this and a loop, once per routine per frame.
inline void Scheduler::Resume(std::size_t slot) {
  const Routine::Handle h = slots[slot].handle;
  Routine::promise_type& p = h.promise();
  p.wait = WaitKind::None;  // stays so if it awaits something that is not an engine wait
  slots[slot].running = true;
  h.resume();
  Slot& s = slots[slot];  // the list may have grown while it ran
  s.running = false;
  if (s.stopped || h.done()) [[unlikely]] {
    Finished(s);
    return;
  }
  // It suspended just now: in this frame, at this frame's times.
  s.wait = p.wait;
  s.waitFrame = timeState.frameCount;
  if (p.wait != WaitKind::NextFrame) [[unlikely]]
    File(slot, p);
}

// Stopped while it ran, or ended: suspended now, so its frame can go.
void Scheduler::Finished(Slot& s) {
  s.stopped = true;
  s.wait = WaitKind::None;
  s.handle.destroy();
  s.handle = nullptr;
  routineFinished = true;
}

void Scheduler::File(std::size_t slot, const Routine::promise_type& p) {
  switch (p.wait) {
    case WaitKind::GameSeconds:
      Push(gameTimed, {timeState.time + p.seconds, slots[slot].entry->id, nullptr, slot});
      break;
    case WaitKind::RealSeconds:
      Push(realTimed, {timeState.realtime + p.seconds, slots[slot].entry->id, nullptr, slot});
      break;
    case WaitKind::EndOfFrame:
      ++endOfFrameWaiting;
      break;
    default:
      break;
  }
}

void Scheduler::RunTimed() {
  const std::uint64_t frame = timeState.frameCount;
  const std::uint64_t firstSeqOfPhase = nextSequence;
  // Next-frame routines, in start order. One started or suspended in this pass has this frame's
  // waitFrame, so it waits for the next; the bound keeps out those started during the pass.
  const std::size_t count = slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& s = slots[i];
    if (s.wait == WaitKind::NextFrame && s.waitFrame < frame) Resume(i);
  }
  RunGameTimed(frame, firstSeqOfPhase);
  RunRealTimed(frame);
}

void Scheduler::RunGameTimed(std::uint64_t frame, std::uint64_t firstSeqOfPhase) {
  const double now = timeState.time + kDueSlack;
  while (!gameTimed.empty() && gameTimed.front().due <= now) {
    Timed item = Pop(gameTimed);
    if (!item.invoke) {
      const Slot& s = slots[item.slot];
      if (s.stopped) continue;
      if (s.waitFrame >= frame) {  // suspended this frame: not before the next
        deferred.push_back(item);
        continue;
      }
      Resume(item.slot);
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
      Push(gameTimed, {inv.due, inv.seq, &inv, kNoSlot});
    }
  }
  for (const Timed& item : deferred) Push(gameTimed, item);
  deferred.clear();
}

void Scheduler::RunRealTimed(std::uint64_t frame) {
  const double now = timeState.realtime + kDueSlack;
  while (!realTimed.empty() && realTimed.front().due <= now) {
    Timed item = Pop(realTimed);
    const Slot& s = slots[item.slot];
    if (s.stopped) continue;
    if (s.waitFrame >= frame) {
      deferred.push_back(item);
      continue;
    }
    Resume(item.slot);
  }
  for (const Timed& item : deferred) Push(realTimed, item);
  deferred.clear();
}

void Scheduler::RunEndOfFrame() {
  if (endOfFrameWaiting == 0) return;
  // Counted again as they suspend; the bound keeps routines started during the pass for the next frame.
  endOfFrameWaiting = 0;
  const std::size_t count = slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& s = slots[i];
    if (s.wait == WaitKind::EndOfFrame) Resume(i);
  }
}

// Destroying a component or object stops its routines and cancels its invokes, so finished
// entries are all marked; a frame that finished nothing costs nothing here.
void Scheduler::Sweep() {
  if (!routineFinished && !invokeFinished) return;
  if (routineFinished) {
    newSlot.assign(slots.size(), kNoSlot);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Slot& s = slots[i];
      if (s.stopped && !s.running) {
        if (s.handle) s.handle.destroy();
        continue;
      }
      newSlot[i] = kept;
      if (kept != i) slots[kept] = std::move(s);
      ++kept;
    }
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
  }
  for (auto* heap : {&gameTimed, &realTimed}) {
    std::size_t kept = 0;
    for (Timed t : *heap) {
      if (t.invoke ? t.invoke->cancelled : routineFinished && (t.slot = newSlot[t.slot]) == kNoSlot) continue;
      (*heap)[kept++] = t;
    }
    heap->resize(kept);
    std::make_heap(heap->begin(), heap->end(), std::greater<>{});
  }
  if (invokeFinished)
    std::erase_if(invokes, [](const std::unique_ptr<InvokeEntry>& inv) { return inv->cancelled; });
  routineFinished = false;
  invokeFinished = false;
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
  entry->owner = &owner;
  entry->object = owner.owner;
  entry->name = std::string(name);
  entry->id = nextSequence++;
  const Coroutine id{entry->id};
  Slot& s = slots.emplace_back();
  s.handle = h;
  s.entry = std::move(entry);
  Resume(slots.size() - 1);
  return id;
}

template <class Pred>
void Scheduler::StopMatching(Pred pred) {
  for (Slot& s : slots) {
    if (s.stopped || !pred(*s.entry)) continue;
    s.stopped = true;
    s.wait = WaitKind::None;  // out of the passes
    routineFinished = true;
    // A suspended frame can go now; a running one goes once it suspends.
    if (!s.running && s.handle) {
      s.handle.destroy();
      s.handle = nullptr;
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
  Push(gameTimed, {inv->due, inv->seq, inv.get(), kNoSlot});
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
