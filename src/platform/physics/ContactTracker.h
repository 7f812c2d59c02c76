#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Math.h"

namespace platform::physics::detail {

enum class ContactEvent { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Enter/stay/exit per pair of colliders, known only by their world ids (the order they entered the
// world), so it needs neither a scene nor Bullet. Each step: BeginStep(), Overlapping() for every pair
// whose bounds overlap (the caller stores its exact test in the pair, and may keep it while neither
// side changed), then FinishStep() lists the step's transitions in id order and forgets the pairs that
// are apart and at rest. A solid pair only reports its enter.
class ContactTracker {
 public:
  struct Pair {
    std::uint32_t a = 0;  // the lower id
    std::uint32_t b = 0;
    bool trigger = false;
    // The caller's last exact test.
    bool tested = false;
    std::uint64_t versionA = 0;
    std::uint64_t versionB = 0;
    bool touching = false;
    engine::Vector3 point{0.0f};
    // The pair's own state.
    std::uint64_t seen = 0;  // step in which the bounds last overlapped
    bool inside = false;     // entered and not yet left
    bool forced = false;
    bool suppressed = false;  // left by force while still touching: no enter until apart
  };

  struct Transition {
    ContactEvent kind;
    std::uint32_t a;  // the lower id
    std::uint32_t b;
    engine::Vector3 point;  // where the last test found them touching
  };

  void BeginStep() noexcept { ++step; }
  // The pair of x and y (in any order), made on first sight. A pair that changed kind (one side
  // became or stopped being a trigger) starts over, quietly.
  Pair& Overlapping(std::uint32_t x, std::uint32_t y, bool trigger);
  void FinishStep(std::vector<Transition>& out);

  // Keeps the pair inside whatever the geometry, until ForceExit. True when the enter is to be
  // delivered now (the pair was not inside yet).
  bool ForceEnter(std::uint32_t x, std::uint32_t y, bool trigger);
  // True when the exit is to be delivered now. A pair still touching then needs to come apart
  // before it can enter again.
  bool ForceExit(std::uint32_t x, std::uint32_t y);
  // A collider left the world: its pairs go, quietly.
  void Forget(std::uint32_t id);

  [[nodiscard]] const Pair* Find(std::uint32_t x, std::uint32_t y) const;
  [[nodiscard]] std::size_t size() const noexcept { return pairs.size(); }

 private:
  static std::uint64_t Key(std::uint32_t x, std::uint32_t y) noexcept;
  Pair& StateOf(std::uint32_t x, std::uint32_t y, bool trigger);

  std::map<std::uint64_t, Pair> pairs;  // ordered by ids: transitions come in entry order
  std::uint64_t step = 0;
};

}  // namespace platform::physics::detail
