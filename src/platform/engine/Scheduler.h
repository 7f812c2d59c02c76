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
  // Frees the frames of finished and stopped routines, and invokes of destroyed owners.
  void Sweep();
  // Destroys every frame (the run ends).
  void Clear();

 private:
  struct RoutineEntry;
  struct InvokeEntry;

  bool Resume(RoutineEntry& entry);

  const TimeState& timeState;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  std::uint64_t nextSequence = 1;  // routines and invokes due at the same time go in the order they were made
};

}  // namespace platform::engine
