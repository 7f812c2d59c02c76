#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace platform::engine {

class Component;
class GameObject;

// Accumulated 1/60 s steps are not exact; a due time this close counts as reached.
inline constexpr double kDueSlack = 1e-5;

// The engine's routines and invokes: holds every coroutine frame, resumes routines when their
// wait is over and calls invokes when due. The engine runs its two phases at their places in
// the frame (timed waits and invokes; then end-of-frame waits).
class Scheduler {
 public:
  explicit Scheduler(const TimeState& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  Coroutine StartRoutine(Component& owner, std::string_view name, Routine routine);
  void StopRoutine(Component& owner, Coroutine id);
  void StopRoutines(Component& owner, std::string_view name);
  void StopAllRoutines(Component& owner);
  void StopRoutinesOfObject(GameObject& object);

  void AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn);
  void CancelInvokes(Component& owner, std::string_view name, bool all);
  [[nodiscard]] bool HasInvoke(const Component& owner, std::string_view name) const;

  // Routines waiting for the next frame or for seconds, and due invokes, in due order.
  void RunTimed();
  // Routines waiting for the end of the frame.
  void RunEndOfFrame();
  // Frees what finished: entries of ended and stopped routines, done and cancelled invokes.
  void Sweep();
  // Destroys every frame (the run ends).
  void Clear();

 private:
  struct RoutineEntry;
  struct InvokeEntry;
  // A started routine: what the per-frame passes read, kept dense in start order; the rest of it
  // (owner, name, id) lives in its entry. Reached by index, since the list may grow while a
  // routine runs.
  struct Slot {
    Routine::Handle handle;          // null once the frame is gone
    std::uint64_t waitFrame = 0;     // frame in which it last suspended
    WaitKind wait = WaitKind::None;  // what it waits for since then; None once stopped
    bool running = false;
    bool stopped = false;  // stopped or ended: its frame is gone, or goes once it suspends
    std::unique_ptr<RoutineEntry> entry;
  };
  // A timed routine wait (by slot) or an invoke, ordered by due time, then by when it was made.
  struct Timed {
    double due;
    std::uint64_t seq;
    InvokeEntry* invoke;  // null: the routine in `slot`
    std::size_t slot;
    bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  void Resume(std::size_t slot);
  void Finished(Slot& s);
  void File(std::size_t slot, const Routine::promise_type& p);
  void Push(std::vector<Timed>& heap, const Timed& item);
  static Timed Pop(std::vector<Timed>& heap);
  void RunGameTimed(std::uint64_t frame, std::uint64_t firstSeqOfPhase);
  void RunRealTimed(std::uint64_t frame);
  template <class Pred>
  void StopMatching(Pred pred);

  const TimeState& timeState;
  std::vector<Slot> slots;  // in start order, until a sweep drops the finished ones
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  // Min-heaps that persist across frames; next-frame and end-of-frame waits need none.
  std::vector<Timed> gameTimed;      // game-time routine waits and invokes
  std::vector<Timed> realTimed;      // real-time routine waits
  std::vector<Timed> deferred;       // due, but made during this very phase
  std::vector<std::size_t> newSlot;  // the sweep's renumbering, kept to spare an allocation
  int endOfFrameWaiting = 0;
  bool routineFinished = false;  // something for the sweep
  bool invokeFinished = false;
  std::uint64_t nextSequence = 1;  // routines and invokes due at the same time go in the order they were made
};

}  // namespace platform::engine
