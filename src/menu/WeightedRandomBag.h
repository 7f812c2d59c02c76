#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {

// Picks items at random in proportion to their weights. A bag made without a seed draws from the
// engine's one generator, so a run replays from its seed and a script can force the draw; a
// seeded bag keeps a generator of its own (tests, benchmarks).
template <class T>
class WeightedRandomBag {
 public:
  struct Entry {
    double accumulatedWeight = 0.0;  // running sum up to and including this entry
    T item{};
  };

  // Uniform doubles in [0, 1).
  class Source {
   public:
    Source() = default;
    explicit Source(std::uint64_t seed) : own(std::in_place, seed) {}
    [[nodiscard]] double Next() {
      if (own) return static_cast<double>((*own)() >> 11) * 0x1.0p-53;  // 53 random bits, never 1
      return platform::engine::Engine::Current().random().NextUniform();
    }

   private:
    std::optional<std::mt19937_64> own;
  };

  WeightedRandomBag() = default;
  explicit WeightedRandomBag(std::uint64_t seed) : rand(seed) {}

  void AddEntry(T item, double weight) {
    accumulatedWeight += weight;
    entries.push_back({accumulatedWeight, std::move(item)});
  }

  // The first entry whose running sum reaches r, so a boundary goes to the earlier entry;
  // an empty bag gives T's default.
  [[nodiscard]] T GetRandom() {
    const double u = rand.Next();
    const double r = u * accumulatedWeight;
    std::size_t i = 0;
    while (i < entries.size() && entries[i].accumulatedWeight < r) ++i;
    // Only the entry before the one the product picked (or the last, when it picked none) can be on
    // its boundary: one division.
    if (i > 0 && OnBoundary(entries[i - 1], u)) return FirstWithSumOf(i - 1).item;
    return i < entries.size() ? entries[i].item : T{};
  }

  std::vector<Entry> entries;
  double accumulatedWeight = 0.0;
  Source rand;

 private:
  // A uniform that names a running sum's share exactly (0.56 of 100 is 56) is on that boundary,
  // though its product can round a hair above the sum (0.56 × 100 gives 56.00000000000001). The
  // quotient is rounded once, as the uniform was, so the two compare equal.
  [[nodiscard]] bool OnBoundary(const Entry& e, double u) const {
    return accumulatedWeight > 0.0 && e.accumulatedWeight / accumulatedWeight >= u;
  }
  // Entries of weight 0 share the running sum of the one before them; a boundary goes to the first.
  [[nodiscard]] const Entry& FirstWithSumOf(std::size_t i) const {
    while (i > 0 && entries[i - 1].accumulatedWeight == entries[i].accumulatedWeight) --i;
    return entries[i];
  }
};

}  // namespace gz
