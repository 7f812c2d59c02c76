/*
 * Turns per-step overlap results into enter, stay and exit events. The caller's exact test is left
 * in the pair that Overlapping returns, and FinishStep compares it with the pair's remembered
 * state. Forced enters and exits change that same state between steps, so the next FinishStep does
 * not report them twice.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace platform::physics::detail {

std::uint64_t ContactTracker::Key(std::uint32_t x, std::uint32_t y) noexcept {
  // The lower id fills the high half, so (7, 3) and (3, 7) share a key and the map sorts by lower
  // id first.
  return (static_cast<std::uint64_t>(std::min(x, y)) << 32) | std::max(x, y);
}

ContactTracker::Pair& ContactTracker::StateOf(std::uint32_t x, std::uint32_t y, bool trigger) {
  auto [it, inserted] = pairs.try_emplace(Key(x, y));
  Pair& s = it->second;
  if (inserted || s.trigger != trigger) {
    s = Pair{};
    s.a = std::min(x, y);
    s.b = std::max(x, y);
    s.trigger = trigger;
  }
  return s;
}

ContactTracker::Pair& ContactTracker::Overlapping(std::uint32_t x, std::uint32_t y, bool trigger) {
  Pair& s = StateOf(x, y, trigger);
  s.seen = step;
  return s;
}

void ContactTracker::FinishStep(std::vector<Transition>& out) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& s = it->second;
    // `touching` may be left from an older test, so it counts only if the bounds overlapped in
    // this step.
    bool touching = s.seen == step && s.touching;
    if (s.suppressed) {
      // The first step apart lifts the suppression; a later touch may then enter.
      if (!touching) s.suppressed = false;
      touching = false;
    }
    // A forced pair counts as inside even with its bounds apart. A trigger gets its stay from the
    // step after its enter.
    const bool now = touching || s.forced;
    if (now && !s.inside) {
      s.inside = true;
      out.push_back(
          {s.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, s.a, s.b, s.point});
    } else if (now && s.trigger) {
      out.push_back({ContactEvent::TriggerStay, s.a, s.b, s.point});
    } else if (!now && s.inside) {
      s.inside = false;
      if (s.trigger) out.push_back({ContactEvent::TriggerExit, s.a, s.b, s.point});
    }
    if (!s.inside && !s.forced && !s.suppressed && s.seen != step)
      it = pairs.erase(it);
    else
      ++it;
  }
}

bool ContactTracker::ForceEnter(std::uint32_t x, std::uint32_t y, bool trigger) {
  Pair& s = StateOf(x, y, trigger);
  s.forced = true;
  s.suppressed = false;
  if (s.inside) return false;
  s.inside = true;
  return true;
}

bool ContactTracker::ForceExit(std::uint32_t x, std::uint32_t y) {
  auto it = pairs.find(Key(x, y));
  if (it == pairs.end()) return false;
  Pair& s = it->second;
  s.forced = false;
  if (!s.inside) return false;
  s.inside = false;
  s.suppressed = s.seen == step && s.touching;
  return true;
}

void ContactTracker::Forget(std::uint32_t id) {
  std::erase_if(pairs, [id](const auto& kv) { return kv.second.a == id || kv.second.b == id; });
}

const ContactTracker::Pair* ContactTracker::Find(std::uint32_t x, std::uint32_t y) const {
  auto it = pairs.find(Key(x, y));
  return it == pairs.end() ? nullptr : &it->second;
}

}  // namespace platform::physics::detail
