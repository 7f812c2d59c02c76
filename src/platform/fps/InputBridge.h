#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"

namespace platform::fps {

struct DeviceInput;

// Per-frame input of the player package. Besides the device buttons it takes the level
// controller's one-shot requests: `grenade` reads as a grenade-throw press, `injection` as a
// bullet-time toggle; both are cleared on the read. Bullet time halves the time scale while on.
// The requests come from the LevelRequests on the object tagged "GameUI"; what the player does
// is reported to the Tutorial there.
class InputBridge final : public engine::Component {
 public:
  static constexpr float kBulletTimeScale = 0.5f;

  bool bulletTime = false;
  bool throwGrenadePressed = false;  // true for the frame in which a grenade request was read

  // Plain per-frame input for the weapon package.
  bool previousPressed = false;
  bool nextPressed = false;
  bool wheelUp = false;
  bool wheelDown = false;
  bool padLeft = false;
  bool padRight = false;
  bool padDown = false;
  bool holsterPressed = false;
  std::array<bool, 9> numberPressed{};
  bool dropPressed = false;
  bool grenadeSelectPressed = false;
  bool grenadeHeld = false;
  bool cameraToggleHeld = false;
  bool selectNextRequest = false;
  bool firePressed = false;
  bool zoomPressed = false;
  bool reloadPressed = false;  // loads the weapon in hand before its magazine is empty

  // The move stick, -1 … 1 on each axis, and the frames since the level started in which it was
  // pushed out of its dead zone. The tutorial counts a move once the stick is pushed to
  // kMoveTravel of its range after kMoveFrames such frames.
  static constexpr float kMoveTravel = 0.4f;
  static constexpr int kMoveFrames = 10;
  float moveHorizontal = 0.0f;
  float moveVertical = 0.0f;
  float moveDeadZone = 0.1f;
  int moveFramesOutside = 0;

  // The device's stick and look (DeviceInput) reach the body here: the look turns the body and
  // pitches the look pivot below it; the stick walks the body along where it faces while the game
  // holds the pointer. Both follow game time, so a paused game stands still.
  static constexpr float kWalkSpeed = 4.0f;    // metres a second at full stick
  static constexpr float kPitchLimit = 80.0f;  // degrees up or down
  static constexpr float kBodyRadius = 0.4f;   // the walk stops this far short of a wall or prop

  // The game's button names. Press fields are true for the frame in which their button went
  // down (from this component's update to the late update); held fields follow their buttons.
  enum class Button {
    Fire,            // held: firePressed
    Zoom,            // pressed: zoomPressed
    SelectNext,      // pressed: nextPressed
    SelectPrevious,  // pressed: previousPressed
    WheelUp,
    WheelDown,
    PadLeft,
    PadRight,
    PadDown,
    Holster,
    Drop,
    SelectGrenade,
    ThrowGrenade,  // held: grenadeHeld
    ToggleCamera,  // held: cameraToggleHeld
    Weapon1,       // … Weapon9: numberPressed[0 … 8]
    Weapon2,
    Weapon3,
    Weapon4,
    Weapon5,
    Weapon6,
    Weapon7,
    Weapon8,
    Weapon9,
    Reload,  // pressed: reloadPressed
    Jump,    // the player's body reads these two (PlayerBody)
    Crouch,
    Count
  };
  static constexpr std::array<std::string_view, static_cast<std::size_t>(Button::Count)> kButtonNames{
      "Fire",
      "Zoom",
      "Select Next Weapon",
      "Select Previous Weapon",
      "Mouse Wheel Up",
      "Mouse Wheel Down",
      "Pad Left",
      "Pad Right",
      "Pad Down",
      "Holster Weapon",
      "Drop Weapon",
      "Select Grenade",
      "Throw Grenade",
      "Toggle Camera",
      "Weapon 1",
      "Weapon 2",
      "Weapon 3",
      "Weapon 4",
      "Weapon 5",
      "Weapon 6",
      "Weapon 7",
      "Weapon 8",
      "Weapon 9",
      "Reload",
      "Jump",
      "Crouch"};
  // The button of a name in kButtonNames, none for any other name (names are exact, case and all).
  [[nodiscard]] static std::optional<Button> ButtonNamed(std::string_view name);

  void Update() override;
  // Ends the frame's presses; held fields and the select-next request carry on.
  void LateUpdate() override;

  // Held state of the game's buttons. What names a button at run time (a script, a scene's touch
  // control) goes through ButtonNamed first, so an unknown name is refused where it is written.
  void SetButton(Button button, bool isDown);
  [[nodiscard]] bool GetButton(Button button) const;

  void ToggleBulletTime();

  // The turn the device asks of the next frame, in degrees (x to the right, y up): its degrees
  // (a script's look, the bot) and its pointer's pixels at the pivot's MouseLook sensitivity
  // (sensitivity 1 without one). A recording writes this, so it replays as the window played.
  [[nodiscard]] engine::Vector2 LookDegrees(const DeviceInput& device) const;

 private:
  void ReadButtons();
  void ReportToTutorial();
  void TakeDevice();
  // The part of a walking step that runs into nothing solid (sliding along a wall it meets). What the
  // step presses against is reported to it as the body's collision, once a press: a walk into a
  // crate or a dropped item picks it up, as a touch does.
  [[nodiscard]] engine::Vector3 Unblocked(const engine::Vector3& step);
  void Pressing(const std::vector<physics::Collider*>& against);

  std::vector<engine::Ref<physics::Collider>> pressed;  // what the last walking step pressed against
  std::array<bool, static_cast<std::size_t>(Button::Count)> down{};
  std::array<bool, static_cast<std::size_t>(Button::Count)> wasDown{};
  TaggedHook<LevelRequests> level{"GameUI"};
  TaggedHook<Tutorial> tutorial{"GameUI"};
};

}  // namespace platform::fps
