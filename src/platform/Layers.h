#pragma once
// The scene's layers that code tells apart: what a ray, a blast or a trigger meets is chosen by
// them, so every file names them from here.

namespace platform::layers {

inline constexpr int kDefault = 0;     // props, walls, ground: all not named below
inline constexpr int kPlayer = 11;     // the player's body
inline constexpr int kCharacter = 13;  // soldiers and zombies: bodies and heads
inline constexpr int kLean = 20;       // the player's lean collider

[[nodiscard]] constexpr int Bit(int layer) noexcept {
  return 1 << layer;
}

}  // namespace platform::layers
