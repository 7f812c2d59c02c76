#pragma once
#include "platform/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"
#include "platform/media/Assets.h"
#include "platform/media/Renderer.h"

namespace platform::fps {

class InputBridge;
class PlayerController;
class SightsController;
class WeaponEffects;

// One weapon of the player's rig: ammunition, reloading, firing along the camera's aim ray
// (or throwing a grenade), and the flags the rig reads and writes when it switches weapons.
class WeaponBehavior final : public engine::Component {
 public:
  static constexpr int kEnemyLayer = layers::kCharacter;

  // Carrying, written by the rig.
  bool owned = false;
  bool cycleEligible = true;  // reached by previous / next
  bool droppable = true;
  bool dropDuplicates = false;  // a drop would leave a second copy of it in the level
  bool countedInTotal = true;
  int slot = 0;  // its index in the rig's weapon list

  // Ammunition.
  int magazineBullets = 30;
  int reserveBullets = 90;
  int reserveMaximum = 150;
  int magazineSize = 30;
  int bulletsPerReload = 30;  // per reload step; shotguns load one at a time
  int bulletsReloaded = 0;    // in the running reload
  float reloadStepTime = 1.0f;

  // Firing.
  bool canFire = true;  // the empty hand cannot
  bool firing = false;  // a shot within the last fire interval
  float damage = 20.0f;
  float range = 120.0f;
  float fireRate = 8.0f;  // shots a second
  int pellets = 1;        // aim rays a shot (shotguns spread several)
  float spread = 0.0f;    // viewport units of the pellets' scatter
  int layerMask = ~0;     // physics layers the aim ray hits
  int shotsFired = 0;     // since the weapon was made; grenades count their throws
  int shotsHit = 0;       // shots of which a ray met a live enemy
  engine::Ref<media::AudioClip> fireSound;

  // Light, muzzle flash, drop copy.
  bool usesLight = false;
  engine::Ref<media::Renderer> lightCone;
  engine::Ref<media::Light> spotLight;
  engine::Ref<media::Light> pointLight;
  engine::Ref<engine::GameObject> muzzleFlash;
  engine::Ref<engine::GameObject> dropTemplate;

  // Grenades: the thrown copy and how hard.
  engine::Ref<engine::GameObject> projectileTemplate;
  float throwForce = 14.0f;
  float pullTime = 0.3f;  // seconds in hand before it can leave it

  bool verticalWeapon = false;  // raised and lowered upright: a larger switch offset
  bool offhandThrow = false;    // coming back from an off-hand grenade throw
  bool sprintAnimState = false;
  bool sprintState = false;
  engine::Vector3 targetGunAngles{0.0f};
  bool pullingOut = false;  // being raised after a selection

  engine::Ref<engine::Component> weaponRig;  // the game's rig, a WeaponRig: set by the rig at its start

  void Start() override;
  void Update() override;

  // Ready for use after a selection: raised from now on.
  void Initialise();
  void CancelPullOut();
  void StopReloadRoutine();
  [[nodiscard]] bool Reloading() const noexcept { return reloadingNow; }
  [[nodiscard]] bool IsGrenade() const noexcept { return static_cast<bool>(projectileTemplate); }

  // One shot (or throw) now, if there is a bullet; false when nothing left the weapon.
  bool Fire();
  // Starts the reload routine when the magazine is not full and there is reserve.
  bool BeginReload();
  // The object the aim ray hits first within range, or null.
  [[nodiscard]] engine::GameObject* AimTarget() const;

 private:
  engine::Routine reloadRoutine();
  void Shoot();
  void Throw();
  void ReportAimedEnemy();
  [[nodiscard]] InputBridge* Input();
  [[nodiscard]] SightsController* Sights();
  [[nodiscard]] bool AutomaticFire();
  [[nodiscard]] const media::Camera* AimCamera() const;
  [[nodiscard]] WeaponRig* Rig() const { return HookOf<WeaponRig>(weaponRig.Get()); }

  engine::Ref<InputBridge> input;
  engine::Ref<PlayerController> player;
  engine::Ref<SightsController> sights;
  engine::Ref<WeaponEffects> effects;
  mutable engine::Ref<media::Camera> aimCamera;
  TaggedHook<FireMode> fireMode{"GameUI"};
  TaggedHook<Tutorial> tutorial{"GameUI"};
  float nextFireTime = 0.0f;
  float lastShotTime = -1000.0f;
  float raisedAt = 0.0f;
  bool reloadingNow = false;
  bool muzzleShown = false;
};

}  // namespace platform::fps
