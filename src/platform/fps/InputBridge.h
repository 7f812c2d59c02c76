#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"

namespace platform::fps {

// Per-frame input of the player package. Besides the device buttons it takes the level
// controller's one-shot requests: `grenade` reads as a grenade-throw press, `injection` as a
// bullet-time toggle; both are cleared on the read. Bullet time halves the time scale while on.
// NOTE: the platform cannot include game headers, so the level controller is reached through
// reflection (the "GamePlay_Controller" component on the object tagged "GameUI").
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

  void Update() override;

  // Held state of the game's named buttons ("Fire", "Zoom", "Select Next Weapon", ...).
  void SetButton(std::string_view name, bool down);
  [[nodiscard]] bool GetButton(std::string_view name) const;
  [[nodiscard]] const std::map<std::string, bool, std::less<>>& Buttons() const noexcept { return buttons; }

  void ToggleBulletTime();

 private:
  // Reads and clears one bool field of the level controller; false when there is none.
  bool TakeRequest(std::string_view field);
  engine::Component* LevelController();

  std::map<std::string, bool, std::less<>> buttons;
  engine::Ref<engine::Component> levelController;
};

}  // namespace platform::fps
