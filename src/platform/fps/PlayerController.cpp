#include "platform/fps/PlayerController.h"

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/RunSettings.h"

namespace platform::fps {
namespace {}  // namespace

void PlayerController::Update() {
  if (healRequest) {
    // From 88 the steps are 93, 98 and 100, where the request ends.
    hitPoints = std::min(hitPoints + kHealPerFrame, kHealLimit);
    if (hitPoints >= kHealLimit) healRequest = false;
  }
  CheckDeath();
}

void PlayerController::StoreHitPoints() {
  engine::PlayerPrefs::SetFloat("PlayerHealth", hitPoints);
  engine::PlayerPrefs::SetFloat("PlayerMax", maximumHitPoints);
}

void PlayerController::SetHitPoints(float value) {
  hitPoints = value;
  CheckDeath();
}

void PlayerController::ApplyDamage(float amount) {
  if (amount <= 0.0f || !IsAlive() || RunSettings::Current().god) return;
  SetHitPoints(hitPoints - amount);
}

void PlayerController::ApplyDamage(float amount, engine::Transform* attacker, bool /*isMeleeAttack*/) {
  // Tested before counting, so a hit on a dead player leaves hitsTaken and lastAttacker as they
  // were.
  if (amount <= 0.0f || !IsAlive()) return;
  ++hitsTaken;
  if (attacker) lastAttacker = attacker;
  ApplyDamage(amount);
}

void PlayerController::CheckDeath() {
  if (hitPoints > 0.0f) {
    // Arms the next death; dead itself is left for its consumer to clear.
    deathRaised = false;
  } else if (!deathRaised) {
    // Without this marker, a consumer that clears dead would see it raised again next frame while
    // the hit points stay at 0.
    deathRaised = true;
    dead = true;
  }
}

namespace {
const bool bound =
    engine::Bind<PlayerController>("PlayerController")
        .Field("hitPoints", &PlayerController::hitPoints)
        .Field("maximumHitPoints", &PlayerController::maximumHitPoints)
        .Field("healRequest", &PlayerController::healRequest)
        .Field("zoomed", &PlayerController::zoomed)
        .Operation("StoreHitPoints", &PlayerController::StoreHitPoints)
        .Field("currentWeapon", &PlayerController::currentWeapon)
        .Operation("SetHitPoints", &PlayerController::SetHitPoints)
        .Field("lastAttacker", &PlayerController::lastAttacker)
        .Field("hitsTaken", &PlayerController::hitsTaken)
        .Operation("ApplyDamage",
                   static_cast<void (PlayerController::*)(float)>(&PlayerController::ApplyDamage))
        .Static("dead", [] { return &PlayerController::dead; });
}  // namespace

}  // namespace platform::fps
