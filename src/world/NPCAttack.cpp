/*
 * Fires timed bursts at the target chosen by the object's AI. A call of Fire opens a burst by
 * clearing doneShooting; Update then calls Fire each frame until the burst is spent or the target
 * is no longer valid. Fire holds the rate, FireOneShot aims, traces the ray and plays the effects,
 * and Damage hands the hit to the components of the object struck. LateUpdate shows and hides the
 * muzzle flash from shootStartTime and mFlashState, which a shot leaves behind. OnEnable must come
 * first, as it finds the AI and the player parts used throughout.
 */
#include "world/NPCAttack.h"

#include <cmath>

#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/ExplosiveObject.h"
#include "platform/fps/FruitProp.h"
#include "platform/fps/LeanColliderDamage.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::Vector3;
namespace fps = platform::fps;
namespace physics = platform::physics;

// Covers colliders on the soldier's body and on its children, which the ray may meet because it
// starts at the soldier's own eyes. A null transform is not the soldier, so such a hit still stops
// the shot.
bool IsSelf(const engine::Transform* hit, const engine::Transform& self) {
  return hit && (hit == &self || hit->IsChildOf(self));
}
}  // namespace

void NPCAttack::OnEnable() {
  myTransform = &transform();
  if (auto* flash = muzzleFlash.Get()) muzzleFlashTransform = &flash->transform();
  // Needed before FindPlayerParts, which falls back on the AI's playerObj.
  AIComponent = GetComponent<platform::ai::EnemyAI>();
  FindPlayerParts();
  aSource = GetComponent<platform::media::AudioSource>();
  // The first shot is never held back.
  shootStartTime = -2.0f * fireRate;
}

void NPCAttack::FindPlayerParts() {
  // The main camera's controller is asked first; the AI's player is used when that yields none.
  // Without either, the method leaves FPSWalker and WeaponEffectsComponent as they were.
  if (const auto* cam = platform::media::Camera::main())
    if (const auto* control = cam->gameObject().GetComponent<fps::CameraController>())
      playerObj = control->playerObj;
  if (!playerObj)
    if (const auto* ai = AIComponent.Get()) playerObj = ai->playerObj;
  engine::GameObject* player = playerObj.Get();
  if (!player) return;
  FPSWalker = player->GetComponent<fps::PlayerBody>();
  // The effects of the weapon the player carries, as the AI knows the player.
  const auto* ai = AIComponent.Get();
  const engine::GameObject* known = ai && ai->playerObj ? ai->playerObj.Get() : player;
  WeaponEffectsComponent = known->GetComponentInChildren<fps::WeaponEffects>(true);
}

void NPCAttack::Start() {
  // The first level's soldiers hit softly.
  if (engine::PlayerPrefs::GetInt(keys::kLevelCount) == 1) damage = 1.0f;
}

// A target is valid if it is the player, the player's lean object, or if the AI has another AI as
// its target and that one is enabled. Without an AI nothing is valid, so Update ends the burst.
bool NPCAttack::TargetValid() const {
  const platform::ai::EnemyAI* ai = AIComponent.Get();
  if (!ai) return false;
  const engine::Transform* target = ai->target.Get();
  // The null test matters: with both references empty, the comparison alone would report a valid
  // target.
  if (target && target == ai->playerTransform.Get()) return true;
  if (const engine::GameObject* lean = ai->leanObj.Get(); target && lean && target == &lean->transform())
    return true;
  const platform::ai::EnemyAI* other = ai->TargetAIComponent.Get();
  return other && other->enabled();
}

void NPCAttack::Update() {
  const float now = engine::Time::time();
  // Cleared ahead of the call below, so that Fire can shoot in this same frame. After a shot at
  // 10.0 with a fireRate of 0.2, the first Update later than 10.2 shoots again.
  if (now > shootStartTime + fireRate) shooting = false;
  // With burstShots 4 and randShotsAmt 1, the burst goes on until shotsFired is 5. Frames in which
  // Fire holds back leave the count alone.
  if (!doneShooting && shotsFired < burstShots + randShotsAmt && TargetValid()) {
    Fire();
    // The extra shots of a burst are drawn after its first call of Fire.
    if (!randBurstState) {
      randShotsAmt = randomShots > 0 ? engine::Random::Range(0, randomShots) : 0;
      randBurstState = true;
    }
    return;
  }
  // Reached when the burst is spent, when the target is lost, and in each idle frame. From here
  // Update stays quiet until Fire is called from elsewhere.
  shotsFired = 0;
  doneShooting = true;
  randBurstState = false;
}

void NPCAttack::Fire() {
  const float now = engine::Time::time();
  // Reloading holds the burst without ending it: shotsFired and doneShooting stay as they are, so
  // shooting resumes once the flag drops.
  if (reloading) {
    shooting = false;
    return;
  }
  if (shooting) {
    // This call just lifts the hold; the shot itself waits for the next call.
    if (shootStartTime + fireRate < now) shooting = false;
    return;
  }
  FireOneShot();
  shootStartTime = now;
  shooting = true;
  doneShooting = false;
}

void NPCAttack::FireOneShot() {
  platform::ai::EnemyAI* ai = AIComponent.Get();
  engine::Transform& self = myTransform ? *myTransform.Get() : transform();
  // The aim is where the target was last seen, which may differ from where it stands now.
  const Vector3 seen = ai ? ai->lastVisibleTargetPosition : Vector3(0.0f);
  const float distance = glm::distance(self.position(), seen);
  targetPos = seen;
  if (distance > kNoSpreadDistance) {
    // Drawn one by one into locals, because C++ leaves the order in which function arguments are
    // evaluated open.
    const float x = engine::Random::Range(-inaccuracy, inaccuracy);
    const float y = engine::Random::Range(-inaccuracy, inaccuracy);
    const float z = engine::Random::Range(-inaccuracy, inaccuracy);
    targetPos += Vector3(x, y, z);
    // A standing player is shot at head height.
    const fps::PlayerBody* body = FPSWalker.Get();
    // Without a known body the player counts as standing.
    const bool low = body && (body->crouched || body->prone);
    if (ai && !ai->TargetAIComponent && !low)
      if (const engine::GameObject* player = playerObj.Get())
        targetPos += player->transform().up() * ai->targetEyeHeight;
  }
  // The eye height is added along the world's vertical, whatever the soldier's tilt.
  rayOrigin = self.position() + Vector3(0.0f, ai ? ai->eyeHeight : 0.0f, 0.0f);
  const Vector3 towards = targetPos - rayOrigin;
  // Also the reach of the ray below, which ends at the aim point.
  const float length = glm::length(towards);
  // An aim point at the eyes themselves gives no direction: the shot goes nowhere.
  targetDir = length > 1e-5f ? towards / length : self.forward();

  if (muzzleFlash)
    if (auto* effects = WeaponEffectsComponent.Get()) {
      // The tracer starts at the muzzle where there is one, although the ray itself starts at the
      // eyes.
      const engine::Transform* from = muzzleFlashTransform.Get();
      effects->BulletTracers(targetDir, from ? from->position() : rayOrigin, kTracerOffset, false, false);
    }

  // The shot stops at the first thing not of the soldier itself: nothing further along is looked at.
  hits = length > 1e-5f ? physics::Physics::RaycastFrom(self, engine::Ray{rayOrigin, targetDir}, length,
                                                        ai ? ai->searchMask : physics::Physics::kAllLayers)
                        : std::vector<physics::RaycastHit>{};
  // Points into hits, so that list must not change until Damage has returned. Taking the first
  // entry that is not the soldier relies on hits being ordered nearest first.
  const physics::RaycastHit* taken = nullptr;
  for (const physics::RaycastHit& hit : hits)
    if (!IsSelf(hit.transform(), self)) {
      taken = &hit;
      break;
    }
  hitObject = taken != nullptr;
  if (taken) Damage(*taken);

  // A source at volume 0.5 gets a scale of kShotVolume / 0.5, which its own volume brings back to
  // kShotVolume. A muted source is skipped, which also avoids dividing by zero.
  if (auto* source = aSource.Get()) {
    source->clip = firesnd;
    source->pitch = engine::Random::Range(fireFxRandPitch, 1.0f);
    // Every shot plays at the same loudness, whatever the source's own volume.
    if (source->volume > 0.0f) source->PlayOneShot(firesnd.Get(), kShotVolume / source->volume);
  }
  ++shotsFired;
  // Asks the next LateUpdate to show the flash.
  mFlashState = true;
  SetEnabled(true);
}

void NPCAttack::Damage(const physics::RaycastHit& hit) {
  // The push comes before the collider and layer checks, so a body on a layer that takes no damage
  // is still moved. A step of 0.02 would make the divisor 2 and halve the force.
  if (physics::Rigidbody* body = hit.rigidbody())
    body->AddForceAtPosition(force * targetDir / (kFixedPhysicsStep * 100.0f), hit.point);
  physics::Collider* collider = hit.collider;
  if (!collider) return;
  engine::GameObject& object = collider->gameObject();
  const int layer = object.layer;
  const bool playerLayer = layer == kPlayerLayer || layer == kLeanLayer;
  if (!playerLayer)
    if (auto* effects = WeaponEffectsComponent.Get())
      effects->ImpactEffects(collider, hit.point, true, isMeleeAttack, hit.normal);
  // A fresh draw for each hit: with damage at 1, as Start sets it on the first level, the result
  // lies between 1 and 2.
  damageAmt = engine::Random::Range(damage, 2.0f * damage);
  engine::Transform& self = myTransform ? *myTransform.Get() : transform();
  if (layer == kPropLayer) {
    if (auto* fruit = object.GetComponent<fps::FruitProp>()) fruit->ApplyDamage(damageAmt);
    // An object with both components is damaged through the breakable one alone, while the fruit
    // check above stands by itself.
    if (auto* breakable = object.GetComponent<fps::BreakableObject>())
      breakable->ApplyDamage(damageAmt);
    else if (auto* explosive = object.GetComponent<fps::ExplosiveObject>())  // a mine too
      explosive->ApplyDamage(damageAmt);
  } else if (playerLayer) {
    if (auto* player = object.GetComponent<fps::PlayerController>())
      player->ApplyDamage(damageAmt, &self, isMeleeAttack);
    if (auto* lean = object.GetComponent<fps::LeanColliderDamage>()) lean->ApplyDamage(damageAmt);
  } else if (layer == kCharacterLayer) {
    if (auto* character = object.GetComponent<platform::ai::EnemyDamage>())
      character->ApplyDamage(damageAmt, Vector3(0.0f), self.position(), &self, false, false);
    // Checked independently of EnemyDamage, so an object carrying both components receives both
    // calls.
    if (auto* location = object.GetComponent<platform::ai::HitLocationDamage>())
      location->ApplyDamage(damageAmt, Vector3(0.0f), self.position(), &self, false, false);
  }
}

void NPCAttack::LateUpdate() {
  platform::media::Renderer* flash = muzzleFlash.Get();
  if (!flash) return;
  const float since = engine::Time::time() - shootStartTime;
  const float window = kFlashWindow * fireRate;
  // The flag lets the flash be switched on once per shot. With a window of 0.1 s, a shot at 5.0
  // lights it in that frame and the first LateUpdate at or after 5.1 puts it out.
  if (since < window && mFlashState) {
    flash->SetEnabled(true);
    mFlashState = false;
  } else if (since >= window && !mFlashState) {
    flash->SetEnabled(false);
  }
}

namespace {
// Working state such as shotsFired and shootStartTime is bound beside the settings, so a change to
// a member's type or meaning also reaches whatever uses it by name.
const bool bound = engine::Bind<NPCAttack>("NPCAttack")
                       .Field("AIComponent", &NPCAttack::AIComponent)
                       .Field("WeaponEffectsComponent", &NPCAttack::WeaponEffectsComponent)
                       .Field("FPSWalker", &NPCAttack::FPSWalker)
                       .Field("playerObj", &NPCAttack::playerObj)
                       .Field("myTransform", &NPCAttack::myTransform)
                       .Field("targetPos", &NPCAttack::targetPos)
                       .Field("range", &NPCAttack::range)
                       .Field("inaccuracy", &NPCAttack::inaccuracy)
                       .Field("fireRate", &NPCAttack::fireRate)
                       .Field("burstShots", &NPCAttack::burstShots)
                       .Field("randomShots", &NPCAttack::randomShots)
                       .Field("force", &NPCAttack::force)
                       .Field("damage", &NPCAttack::damage)
                       .Field("isMeleeAttack", &NPCAttack::isMeleeAttack)
                       .Field("damageAmt", &NPCAttack::damageAmt)
                       .Field("doneShooting", &NPCAttack::doneShooting)
                       .Field("shotsFired", &NPCAttack::shotsFired)
                       .Field("randBurstState", &NPCAttack::randBurstState)
                       .Field("randShotsAmt", &NPCAttack::randShotsAmt)
                       .Field("shooting", &NPCAttack::shooting)
                       .Field("reloading", &NPCAttack::reloading)
                       .Field("mFlashState", &NPCAttack::mFlashState)
                       .Field("rayOrigin", &NPCAttack::rayOrigin)
                       .Field("targetDir", &NPCAttack::targetDir)
                       .Field("hits", &NPCAttack::hits)
                       .Field("hitObject", &NPCAttack::hitObject)
                       .Field("muzzleFlash", &NPCAttack::muzzleFlash)
                       .Field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform)
                       .Field("firesnd", &NPCAttack::firesnd)
                       .Field("fireFxRandPitch", &NPCAttack::fireFxRandPitch)
                       .Field("aSource", &NPCAttack::aSource)
                       .Field("shootStartTime", &NPCAttack::shootStartTime)
                       .Operation("Fire", &NPCAttack::Fire)
                       .Operation("FireOneShot", &NPCAttack::FireOneShot);
}  // namespace

}  // namespace gz
