#include "platform/fps/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflection.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/EnemyTarget.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/SightsController.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform::fps {

void WeaponBehavior::Start() {
  raisedAt = engine::Time::time();
}

// One search fills the input, player and sights references together, so callers that use player or
// sights call this first. While no InputBridge is found, the search repeats on each call.
InputBridge* WeaponBehavior::Input() {
  if (InputBridge* in = input.Get()) return in;
  if (engine::GameObject* object = engine::GameObject::FindWithTag("Player")) {
    input = object->GetComponent<InputBridge>();
    player = object->GetComponent<PlayerController>();
    sights = object->GetComponent<SightsController>();
    return input.Get();
  }
  return nullptr;
}

SightsController* WeaponBehavior::Sights() {
  if (!sights) (void)Input();
  return sights.Get();
}

const media::Camera* WeaponBehavior::AimCamera() const {
  const media::Camera* cam = aimCamera.Get();
  // A kept camera that has been switched off is replaced by the current main one, so the aim
  // follows a camera change.
  if (cam && cam->isActiveAndEnabled()) return cam;
  // Finding the main camera walks the scene: only while it is missing.
  aimCamera = media::Camera::main();
  return aimCamera.Get();
}

void WeaponBehavior::Initialise() {
  raisedAt = engine::Time::time();
  pullingOut = true;
  firing = false;
  // Keeps the later time, so putting the weapon away and raising it again cannot shorten the wait
  // after a shot.
  nextFireTime = std::max(nextFireTime, raisedAt);
}

void WeaponBehavior::CancelPullOut() {
  pullingOut = false;
}

void WeaponBehavior::StopReloadRoutine() {
  // The name must match the one BeginReload starts the coroutine under. Bullets loaded so far stay
  // in the magazine, and the flag is cleared here because the end of the routine no longer runs.
  StopCoroutine("reloadRoutine");
  reloadingNow = false;
}

void WeaponBehavior::Update() {
  const float now = engine::Time::time();
  if (muzzleShown) {
    if (auto* flash = muzzleFlash.Get()) flash->SetActive(false);
    muzzleShown = false;
  }
  firing = now < lastShotTime + 1.0f / std::max(fireRate, 0.01f);
  if (pullingOut && now >= raisedAt + pullTime) pullingOut = false;
  ReportAimedEnemy();
  if (!canFire || !owned || engine::Time::timeScale() <= 0.0f) return;

  InputBridge* in = Input();
  if (in && in->zoomPressed)
    if (auto* controller = player.Get()) controller->zoomed = !controller->zoomed;
  if (IsGrenade()) {
    // Thrown by the fire button, or on letting go of the grenade button after an off-hand pull.
    const WeaponRig* rig = Rig();
    const bool pulled = rig && rig->PullingGrenade();
    const bool released = pulled && in && !in->grenadeHeld && !in->throwGrenadePressed;
    if (now >= raisedAt + pullTime && ((in && in->firePressed) || released)) Fire();
    return;
  }

  if (in && in->reloadPressed) BeginReload();
  if (magazineBullets <= 0) {
    if (!reloadingNow && reserveBullets > 0) BeginReload();
    return;
  }
  if (reloadingNow || now < nextFireTime) return;
  const bool pressed = in && in->firePressed;
  if (pressed || (AutomaticFire() && AimTarget())) Fire();
}

bool WeaponBehavior::AutomaticFire() {
  const FireMode* mode = fireMode.Get();
  return mode && mode->AutomaticFire();
}

bool WeaponBehavior::Fire() {
  if (!canFire || magazineBullets <= 0) return false;
  const float now = engine::Time::time();
  --magazineBullets;
  ++shotsFired;
  lastShotTime = now;
  nextFireTime = now + 1.0f / std::max(fireRate, 0.01f);
  firing = true;
  if (auto* flash = muzzleFlash.Get()) {
    flash->SetActive(true);
    muzzleShown = true;
  }
  if (auto* source = GetComponent<media::AudioSource>()) source->PlayOneShot(fireSound.Get(), 1.0f);
  if (IsGrenade())
    Throw();
  else
    Shoot();
  return true;
}

bool WeaponBehavior::BeginReload() {
  // The running flag keeps a second coroutine from starting; a full magazine or an empty reserve
  // has nothing to load.
  if (reloadingNow || magazineBullets >= magazineSize || reserveBullets <= 0) return false;
  reloadingNow = true;
  StartCoroutine("reloadRoutine", reloadRoutine());
  return true;
}

engine::Routine WeaponBehavior::reloadRoutine() {
  bulletsReloaded = 0;
  // The rig lowers and raises the weapon while it loads; it reads the sights' flag afterwards.
  if (WeaponRig* rig = Rig()) rig->StartReload();
  if (auto* s = Sights()) s->reloading = true;
  while (magazineBullets < magazineSize && reserveBullets > 0) {
    // The wait comes before the load, so a reload stopped midway loses just the step in progress.
    co_await engine::WaitForSeconds{reloadStepTime};
    // With 12 of 30 in the magazine, 10 in reserve and 30 per step, this loads min(30, 18, 10) =
    // 10 and the loop ends on the empty reserve. The lower bound of 1 keeps the loop advancing
    // when bulletsPerReload is 0.
    const int load =
        std::min({std::max(bulletsPerReload, 1), magazineSize - magazineBullets, reserveBullets});
    magazineBullets += load;
    reserveBullets -= load;
    bulletsReloaded += load;
  }
  reloadingNow = false;
  if (auto* s = Sights()) s->reloading = false;
  // Told last, when both reload flags already read false.
  if (WeaponRig* rig = Rig()) rig->StopReload();
}

namespace {
// The damage receiver of a hit object: a hit location of an enemy, or the enemy itself.
bool TakesDamage(engine::GameObject& object) {
  if (auto* location = object.GetComponent<EnemyHitLocation>()) {
    const EnemyTarget* enemy = location->Target();
    return !enemy || !enemy->IsDead();
  }
  const auto* enemy = object.GetComponentInParent<EnemyTarget>();
  return enemy && !enemy->IsDead();
}

// The player carrying the weapon, whom a hit enemy turns on.
engine::Transform* Shooter(engine::Transform& weapon) {
  for (engine::Transform* t = &weapon; t; t = t->parent())
    if (t->gameObject().CompareTag("Player")) return t;
  return nullptr;
}

void Damage(engine::GameObject& object, float amount, const engine::Ray& shot, engine::Transform* shooter) {
  // Named by the shooter, a hit enemy fights back: shot from behind it would stand and die.
  if (auto* location = object.GetComponent<EnemyHitLocation>())
    location->ApplyDamage(amount, shot.direction, shot.origin, shooter, false, false);
  else if (auto* enemy = object.GetComponentInParent<EnemyTarget>())
    enemy->ApplyDamage(amount, shot.direction, shot.origin, shooter, false, false);
  else if (auto* prop = object.GetComponent<BreakableObject>())
    prop->ApplyDamage(amount);
}

// Pellets after the first spread on a ring around the aim point; no random draw, so a shot never
// shifts the run's random sequence.
engine::Vector3 PelletPoint(int pellet, int pellets, float spread) {
  if (pellet == 0 || pellets <= 1) return engine::Vector3(0.5f, 0.5f, 0.0f);
  // With 5 pellets, pellets 1 to 4 sit at 0, 90, 180 and 270 degrees; at spread 0.02 the first of
  // them lands at (0.52, 0.5). The early return above keeps the divisor from being 0.
  const float angle = 6.2831853f * static_cast<float>(pellet - 1) / static_cast<float>(pellets - 1);
  return engine::Vector3(0.5f + spread * std::cos(angle), 0.5f + spread * std::sin(angle), 0.0f);
}
}  // namespace

engine::GameObject* WeaponBehavior::AimTarget() const {
  const media::Camera* cam = AimCamera();
  if (!cam) return nullptr;
  physics::RaycastHit hit;
  // Uses the same centre point, range and mask as the first ray of Shoot, so the target found is
  // the one that ray would hit.
  if (!physics::Physics::Raycast(cam->ViewportPointToRay(PelletPoint(0, 1, 0.0f)), hit, range, layerMask))
    return nullptr;
  engine::GameObject* object = hit.gameObject();
  return object && TakesDamage(*object) ? object : nullptr;
}

void WeaponBehavior::ReportAimedEnemy() {
  // The ray is cast only while the tutorial waits for an enemy in the sight.
  Tutorial* lesson = tutorial.Get();
  if (!lesson || !lesson->Awaits(PlayerAction::AimAtEnemy)) return;
  const media::Camera* cam = AimCamera();
  if (!cam) return;
  physics::RaycastHit hit;
  if (!physics::Physics::Raycast(cam->ViewportPointToRay(PelletPoint(0, 1, 0.0f)), hit, range, layerMask))
    return;
  const engine::GameObject* object = hit.gameObject();
  if (object && (object->CompareTag("Flesh") || object->CompareTag("HitBox")))
    lesson->Report(PlayerAction::AimAtEnemy);
}

void WeaponBehavior::Shoot() {
  const media::Camera* cam = AimCamera();
  if (!cam) return;
  if (!effects) effects = gameObject().GetComponentInParent<WeaponEffects>();
  const engine::GameObject* flash = muzzleFlash.Get();
  const int rays = std::max(pellets, 1);
  engine::Transform* shooter = Shooter(transform());
  bool hitAnEnemy = false;
  for (int i = 0; i < rays; ++i) {
    const engine::Ray ray = cam->ViewportPointToRay(PelletPoint(i, rays, spread));
    physics::RaycastHit hit;
    const bool struck = physics::Physics::Raycast(ray, hit, range, layerMask);
    // The picture's tracer leaves the muzzle for where the aim ray stopped.
    if (WeaponEffects* marks = effects.Get())
      marks->PlayerShot(flash ? flash->transform().position() : ray.origin,
                        struck ? hit.point : ray.origin + ray.direction * range, struck, hit.normal);
    if (!struck) continue;
    if (engine::GameObject* object = hit.gameObject()) {
      hitAnEnemy = hitAnEnemy || TakesDamage(*object);
      Damage(*object, damage, ray, shooter);
    }
  }
  if (hitAnEnemy) ++shotsHit;
}

void WeaponBehavior::Throw() {
  const media::Camera* cam = AimCamera();
  if (engine::GameObject* original = projectileTemplate.Get(); original && cam) {
    const engine::Transform& view = cam->transform();
    const engine::Vector3 forward = view.forward();
    engine::GameObject& thrown =
        engine::Instantiate(*original, view.position() + forward * 0.5f, view.rotation());
    // The template may be kept inactive in the scene, so the copy is switched on before it is
    // pushed.
    thrown.SetActive(true);
    if (auto* body = thrown.GetComponent<physics::Rigidbody>())
      body->AddForce(forward * throwForce, physics::ForceMode::VelocityChange);
  }
  // Moves the next grenade up without a reload: with 1 in hand and 3 in reserve, a throw ends with
  // 1 and 2. This happens even if no projectile could be spawned.
  if (magazineBullets <= 0 && reserveBullets > 0) {
    --reserveBullets;
    magazineBullets = 1;
  }
  // Comes after the refill, so the rig sees the final counts when it reacts to the throw.
  if (WeaponRig* rig = Rig()) rig->OnGrenadeThrown();
}

namespace {
const bool bound = engine::Bind<WeaponBehavior>("WeaponBehavior")
                       .Field("owned", &WeaponBehavior::owned)
                       .Field("cycleEligible", &WeaponBehavior::cycleEligible)
                       .Field("droppable", &WeaponBehavior::droppable)
                       .Field("dropDuplicates", &WeaponBehavior::dropDuplicates)
                       .Field("countedInTotal", &WeaponBehavior::countedInTotal)
                       .Field("slot", &WeaponBehavior::slot)
                       .Field("magazineBullets", &WeaponBehavior::magazineBullets)
                       .Field("reserveBullets", &WeaponBehavior::reserveBullets)
                       .Field("reserveMaximum", &WeaponBehavior::reserveMaximum)
                       .Field("magazineSize", &WeaponBehavior::magazineSize)
                       .Field("bulletsPerReload", &WeaponBehavior::bulletsPerReload)
                       .Field("bulletsReloaded", &WeaponBehavior::bulletsReloaded)
                       .Field("reloadStepTime", &WeaponBehavior::reloadStepTime)
                       .Field("canFire", &WeaponBehavior::canFire)
                       .Field("firing", &WeaponBehavior::firing)
                       .Field("damage", &WeaponBehavior::damage)
                       .Field("range", &WeaponBehavior::range)
                       .Field("fireRate", &WeaponBehavior::fireRate)
                       .Field("pellets", &WeaponBehavior::pellets)
                       .Field("spread", &WeaponBehavior::spread)
                       .Field("layerMask", &WeaponBehavior::layerMask)
                       .Field("fireSound", &WeaponBehavior::fireSound)
                       .Field("usesLight", &WeaponBehavior::usesLight)
                       .Field("lightCone", &WeaponBehavior::lightCone)
                       .Field("spotLight", &WeaponBehavior::spotLight)
                       .Field("pointLight", &WeaponBehavior::pointLight)
                       .Field("muzzleFlash", &WeaponBehavior::muzzleFlash)
                       .Field("dropTemplate", &WeaponBehavior::dropTemplate)
                       .Field("projectileTemplate", &WeaponBehavior::projectileTemplate)
                       .Field("throwForce", &WeaponBehavior::throwForce)
                       .Field("pullTime", &WeaponBehavior::pullTime)
                       .Field("verticalWeapon", &WeaponBehavior::verticalWeapon)
                       .Field("offhandThrow", &WeaponBehavior::offhandThrow)
                       .Field("sprintAnimState", &WeaponBehavior::sprintAnimState)
                       .Field("sprintState", &WeaponBehavior::sprintState)
                       .Field("targetGunAngles", &WeaponBehavior::targetGunAngles)
                       .Field("pullingOut", &WeaponBehavior::pullingOut)
                       .Field("weaponRig", &WeaponBehavior::weaponRig)
                       .Operation("Initialise", &WeaponBehavior::Initialise)
                       .Operation("CancelPullOut", &WeaponBehavior::CancelPullOut)
                       .Operation("StopReloadRoutine", &WeaponBehavior::StopReloadRoutine)
                       .Operation("Fire", &WeaponBehavior::Fire)
                       .Operation("BeginReload", &WeaponBehavior::BeginReload);
}  // namespace

}  // namespace platform::fps
