#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"
#include "weapons/WeaponAbstract.h"
#include "weapons/WeaponSlots.h"

namespace platform::media {
class AudioClip;
class AudioSource;
}  // namespace platform::media

namespace platform::fps {
class WeaponBehavior;
class InputBridge;
class PlayerBody;
class PlayerController;
class SightsController;
class CameraController;
}  // namespace platform::fps

namespace gz {
namespace engine = platform::engine;
namespace fps = platform::fps;
namespace media = platform::media;

// The in-level weapon rig (tag "gun"): which weapons the level carries, and every weapon change.
class PlayerWeapons final : public engine::Component, public fps::WeaponRig {
 public:
  // Scene content.
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;   // slot 0: the empty hand
  std::vector<engine::Ref<engine::GameObject>> grenadeOrder;  // each also in weaponOrder
  int firstWeapon = 0;
  int backupWeapon = 1;
  int maxWeapons = 10;  // carried for the weapon package
  int currentWeapon = 0;
  int grenadeWeapon = 0;
  int currentGrenade = 0;
  int prevWepToGrenIndex = 0;
  int totalWeapons = 0;

  float switchTime = 0.0f;
  float sprintSwitchTime = 0.0f;
  float grenDisplayTime = 0.0f;
  bool switching = false;
  bool sprintSwitching = false;
  bool displayingGrenade = false;

  bool pullGrenadeState = false;
  bool grenadeThrownState = false;  // raised by the weapon package once the grenade left the hand
  bool offhandThrowActive = false;
  bool cameraToggleState = false;  // raised by the weapon package on a camera view toggle

  bool dropWeapon = false;
  bool deadDropped = false;

  engine::Ref<media::AudioClip> changesnd;
  bool audioPaused = false;

  int primaryWeapon = 0;
  int secondaryWeapon = 0;
  int PrimaryIndex = 0;
  int SecondaryIndex = 0;

  bool refillMagazine = false;  // raised by ammunition pickups, consumed next frame
  engine::Ref<fps::WeaponBehavior> primaryWeaponRefill;
  engine::Ref<fps::WeaponBehavior> secondaryWeaponRefill;
  engine::Ref<fps::WeaponBehavior> supportWeaponRefill;
  engine::Ref<fps::InputBridge> inputHandler;

  float shellParentTime = 0.5f;  // carried for the weapon package
  float shellDzParentTime = 0.1f;
  float shellBtParentTime = 0.2f;

  // Declared for the scenes and read by no step of the rig.
  WeaponAbstract allWeapons;
  int primaryWeaponNum = 0;
  int secondaryWeaponNum = 0;
  int supportWeaponNum = 0;
  float damage = 0.0f;
  float range = 0.0f;
  float accuracy = 0.0f;
  int magazineSize = 0;
  int totalMelee = 0;
  int totalPistol = 0;
  int totalRifle = 0;
  int totalMini = 0;
  int totalShot = 0;
  int totalSniper = 0;
  int powerAssign = 0;
  int weaponType = 0;
  int SupportIndex = 0;
  int tillPrimary = 0;
  int tillSecondary = 0;

  static inline thread_local engine::RunStatic<engine::Ref<PlayerWeapons>> m_Instance{};

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Both return the routine; the caller starts it.
  [[nodiscard]] engine::Routine SelectWeapon(int index, bool isOffhandThrow = false,
                                             bool endOffhandThrow = false);
  [[nodiscard]] engine::Routine SelectReloadWeapon(int index, bool isOffhandThrow = false,
                                                   bool endOffhandThrow = false);
  // What the weapons and the camera report.
  void StartReload() override;
  void StopReload() override;
  [[nodiscard]] bool PullingGrenade() const override { return pullGrenadeState; }
  void OnGrenadeThrown() override { grenadeThrownState = true; }
  void OnCameraToggled() override { cameraToggleState = true; }

  void DropWeapon(int slot);
  void UpdateTotalWeapons();
  [[nodiscard]] engine::Routine DisplayGrenadeSwitch();
  void GiveAllWeaponsAndAmmo();
  [[nodiscard]] int ChangePrimaryToIndex(int number);
  [[nodiscard]] int ChangeSecondaryToIndex(int number);

  // Script entries: start SelectWeapon(index) / SelectReloadWeapon(index) as plain selections.
  void SelectWeaponSlot(int index);
  void SelectReloadWeaponSlot(int index);

  // The weapon behaviour of a slot, or null outside the list.
  [[nodiscard]] fps::WeaponBehavior* WeaponAt(int slot) const { return slots.At(slot); }
  [[nodiscard]] int LastSlot() const noexcept { return static_cast<int>(weaponOrder.size()) - 1; }
  [[nodiscard]] const WeaponSlots& Slots() const noexcept { return slots; }
  // The grenade button would start a throw now, once the hand has stopped firing: the rig takes
  // input, nothing is being switched or pulled, and a grenade is left.
  [[nodiscard]] bool TakesGrenadeButton() const;

  // Found at start.
  engine::Ref<fps::CameraController> cameraController;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<fps::InputBridge> input;
  engine::Ref<fps::PlayerBody> playerBody;
  engine::Ref<fps::PlayerController> playerController;
  engine::Ref<fps::SightsController> sightsController;
  engine::Ref<fps::WeaponBehavior> currentWeaponBehavior;
  engine::Ref<fps::WeaponBehavior> backupWeaponBehavior;
  engine::Ref<fps::WeaponBehavior> grenadeBehavior;
  std::vector<engine::Ref<fps::WeaponBehavior>> weaponBehaviors;  // every one under the rig
  std::vector<engine::Ref<media::AudioSource>> audioSources;      // the rig's own
  engine::Ref<media::AudioSource> changeAudio;                    // 2D, on the player object

 private:
  engine::Routine SelectRoutine(int index, bool isOffhandThrow, bool endOffhandThrow, bool forReload);
  [[nodiscard]] bool MaySelect(const fps::WeaponBehavior& target, int index, bool isOffhandThrow) const;
  void LowerCurrent(bool isOffhandThrow, bool forReload);
  void RaiseChosen(int index, bool endOffhandThrow);
  void HandleInput();
  void RefillMagazines();
  void CycleWeapon(bool forward);
  [[nodiscard]] bool GrenadeReady(int kind) const;
  [[nodiscard]] bool TakesInput() const;  // the firing hand aside
  [[nodiscard]] bool GrenadeMayStart() const;
  [[nodiscard]] int SlotOf(const engine::GameObject* object) const;
  [[nodiscard]] float HitPoints() const;
  void SpawnDropCopy(const fps::WeaponBehavior& weapon, float force);
  void HideScopeOverlay();
  [[nodiscard]] media::AudioSource* SecondAudio() const;
  [[nodiscard]] engine::GameObject* MainCamera();

  WeaponSlots slots;  // from weaponOrder
  engine::Ref<engine::GameObject> mainCamera;
};

}  // namespace gz
