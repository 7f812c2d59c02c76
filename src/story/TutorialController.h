#pragma once
#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"

namespace gz {

// The tutorial of levels 1 to 5, one skill a level, until the level has been won once
// ("level1T" … "level5T" = -1). It hides the HUD controls a lesson does not need, shows a hint and
// waits: the player package and the auto-fire button raise the "detected" flags while the
// matching "get" flag is up, and each frame's rules here take them and move the hints on.
// The flags are run-wide: a lesson left mid-way keeps waiting on later levels.
class TutorialController final : public platform::engine::Component, public platform::fps::Tutorial {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObject = platform::engine::GameObject;
  using Flag = platform::engine::RunStatic<bool>;

  static constexpr float kSetUpDelay = 0.5f;
  static constexpr float kTrackpadHidden = 3.0f;
  static constexpr float kZoomHintDelay = 1.5f;
  static constexpr float kMiniMapHint = 4.0f;

  static inline thread_local Flag getEnemy{false};
  static inline thread_local Flag getAimDown{false};
  static inline thread_local Flag getmove{false};
  static inline thread_local Flag getAuto{false};  // cleared here; nothing raises it
  static inline thread_local Flag getShift{false};
  static inline thread_local Flag getGernade{false};
  static inline thread_local Flag getFire{false};
  static inline thread_local Flag enemyDetected{false};
  static inline thread_local Flag aimDetected{false};
  static inline thread_local Flag moveDetected{false};
  static inline thread_local Flag autoDetected{false};  // raised by every auto-fire-on press
  static inline thread_local Flag shiftDetected{false};
  static inline thread_local Flag gernadeDetected{false};
  static inline thread_local Flag fireDetected{false};

  int levelNumber = 0;

  // HUD controls.
  Ref<GameObject> trackpad, joystick, aim, fire, nextWeapon, reload, gernade, health, bulletCount, miniMap,
      autoButton;
  // Hint overlays.
  Ref<GameObject> tutoCanvas, aimTuto, target, aimdown, fireTuto, joyTuto, autoFireTuto, miniTuto,
      autoAimTuto, weaponShiftTuto, gernadeTuto, gernadeAim;
  // Carried for the scene.
  Ref<GameObject> autoOff, autoOn, enemy1, enemy2;

  void Start() override;
  // The frame's rules run late, after every update that raises a flag, so the enemies' updates
  // all see a fire report of the same frame.
  void LateUpdate() override;

  platform::engine::Routine waitSetUp();
  platform::engine::Routine waitTrackpad();
  platform::engine::Routine waitAimDown();
  platform::engine::Routine waitMiniTuto();

  // The player package's reports.
  [[nodiscard]] bool Awaits(platform::fps::PlayerAction action) const override;
  void Report(platform::fps::PlayerAction action) override;
  [[nodiscard]] bool Reported(platform::fps::PlayerAction action) const override;

 private:
  void SetUp();
};

}  // namespace gz
