#pragma once
#include <limits>

namespace platform::store {

// Stored counts have no upper bound in the game's rules, but a saved value can be anything the file
// held: every addition to a stored count stops at the ends of the int range instead of overflowing.
[[nodiscard]] constexpr int SaturatingAdd(int a, int b) noexcept {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace platform::store
