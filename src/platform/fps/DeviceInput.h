#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// What the device's move stick (keys, a touch stick) and look (the mouse, a touch drag) hand to
// the input bridge. It lives for the whole run, so a stick held through a level load reaches the
// new level's bridge, and it is the one place the window and a script feed: both play alike.
struct DeviceInput final : engine::EngineModule {
  static constexpr float kLookLimit = 3600.0f;  // degrees a frame: ten turns, more is a broken device

  // The stick, -1 … 1 on each axis, held until the next call. Once set it drives the bridge's
  // move fields and walks the player.
  void SetMove(float x, float y);
  [[nodiscard]] bool MoveSet() const noexcept { return moveSet; }
  [[nodiscard]] float MoveX() const noexcept { return moveX; }
  [[nodiscard]] float MoveY() const noexcept { return moveY; }

  // Degrees the view turns in the next frame: x to the right, y up. Deltas of one frame add up.
  void AddLook(float dx, float dy);
  [[nodiscard]] float LookX() const noexcept { return lookX; }
  [[nodiscard]] float LookY() const noexcept { return lookY; }

  // A look delta lasts one frame, whether or not a bridge took it.
  void FrameEnd() override { lookX = lookY = 0.0f; }

  [[nodiscard]] static DeviceInput& Current() { return engine::Engine::Current().GetModule<DeviceInput>(); }

 private:
  float moveX = 0.0f;
  float moveY = 0.0f;
  bool moveSet = false;
  float lookX = 0.0f;
  float lookY = 0.0f;
};

}  // namespace platform::fps
