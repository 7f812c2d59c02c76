#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// What the device's move stick (keys, a touch stick) and look (the mouse, a touch drag) hand to
// the input bridge. It lives for the whole run, so a stick held through a level load reaches the
// new level's bridge, and it is the one place the window and a script feed: both play alike.
struct DeviceInput final : engine::EngineModule {
  static constexpr float kLookLimit = 3600.0f;       // degrees a frame: ten turns, more is a broken device
  static constexpr float kPointerLimit = 100000.0f;  // pixels a frame, likewise

  // The stick, -1 … 1 on each axis, held until the next call. Once set it drives the bridge's
  // move fields and walks the player.
  void SetMove(float x, float y);
  [[nodiscard]] bool MoveSet() const noexcept { return moveSet; }
  [[nodiscard]] float MoveX() const noexcept { return moveX; }
  [[nodiscard]] float MoveY() const noexcept { return moveY; }

  // Degrees the view turns in the next frame (a script's look, the bot): x to the right, y up.
  // Deltas of one frame add up.
  void AddLook(float dx, float dy);
  [[nodiscard]] float LookX() const noexcept { return lookX; }
  [[nodiscard]] float LookY() const noexcept { return lookY; }

  // The pointer's raw motion in the next frame (the captured mouse, a drag on the look area), in
  // pixels as the device reports them: x to the right, y down. The input bridge turns it into
  // degrees with the look's sensitivity (InputBridge::LookDegrees). Motions of one frame add up.
  void AddPointerMotion(float dx, float dy);
  [[nodiscard]] engine::Vector2 PointerMotion() const noexcept { return pointer; }

  // A look or a motion lasts one frame, whether or not a bridge took it.
  void FrameEnd() override {
    lookX = lookY = 0.0f;
    pointer = engine::Vector2(0.0f);
  }

  [[nodiscard]] static DeviceInput& Current() { return engine::Engine::Current().GetModule<DeviceInput>(); }

 private:
  float moveX = 0.0f;
  float moveY = 0.0f;
  bool moveSet = false;
  float lookX = 0.0f;
  float lookY = 0.0f;
  engine::Vector2 pointer{0.0f, 0.0f};
};

}  // namespace platform::fps
