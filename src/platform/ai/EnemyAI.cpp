/*
 * Drives soldiers and zombies, which hunt the player or one another. Update runs Think at
 * intervals for the costly part, choosing a target and casting rays for floor and walls, while
 * Walk and Attack run each frame on what Think left behind: target, lastVisibleTargetPosition,
 * steerAngle, blocked and floorY. Alert can set a target between thinks. OnEnable and OnDisable
 * keep the shared list in which soldiers look for enemies of another faction.
 */
#include "platform/ai/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "platform/ai/EnemyDamage.h"
#include "platform/ai/Squad.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/LeanColliderDamage.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/RunSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform::ai {
namespace {
using engine::Transform;
using engine::Vector3;

// Holds plain pointers and owns nothing, so it relies on OnDisable to take an enemy out before the
// object goes.
thread_local engine::RunStatic<std::vector<EnemyAI*>> live{};
thread_local engine::RunStatic<int> phaseCounter{0};

constexpr float kLookAhead = 1.0f;   // how far ahead a walker checks for a wall
constexpr float kKneeHeight = 0.5f;  // below the object's position, where the wall check runs
constexpr float kFloorProbe = 3.0f;  // how far down the floor is looked for
constexpr int kThinksPerFloorProbe = 4;
constexpr float kSteerStep = 60.0f;  // degrees turned away from a blocked heading
// Extra distance past stopDistance before one without a target sets off, so small shifts of its
// squad place do not make it start and stop.
constexpr float kFollowSlack = 0.5f;
// Once noticed, a target is kept until it is this much further than the sight range.
constexpr float kKeepTargetFactor = 1.5f;

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

// Colliders may sit on child objects, so a hit on a descendant counts as a hit on the owner.
bool BelongsTo(const Transform* hit, const Transform& owner) {
  return hit && (hit == &owner || hit->IsChildOf(owner));
}
}  // namespace

const std::vector<EnemyAI*>& EnemyAI::Live() {
  return live.Get();
}

// Takes the first living SoldierGun and keeps a component that is already set. With no gun found,
// Attack falls back to melee.
void EnemyAI::FindGun() {
  if (NPCAttackComponent) return;
  for (const auto& c : gameObject().Components())
    if (c->IsAlive() && dynamic_cast<SoldierGun*>(c.get())) {
      NPCAttackComponent = c.get();
      return;
    }
}

void EnemyAI::Awake() {
  FindGun();
  // While the first level's lesson is pending its enemies see nothing until told otherwise; a
  // replay after the level was won ("level1T" = -1) plays with open eyes.
  firstLevel = engine::PlayerPrefs::GetInt("LevelCount") == 1 && engine::PlayerPrefs::GetInt("level1T") == 0;
  // A zero angle makes inView in ChooseTarget refuse every point. A target can still arrive
  // through Alert or from the squad's captain.
  if (firstLevel) fieldOfView = 0.0f;
  FindPlayer();
  follower = gameObject().GetComponent<FormationFollower>();
  // Spread the thinking of many enemies over the frames.
  const int phase = phaseCounter.Get()++ % 8;
  // Phases run from 0 to 7: phase 3 first thinks three eighths of an interval from now, and the
  // ninth enemy shares its phase with the first.
  nextThink = engine::Time::time() + thinkInterval * static_cast<float>(phase) / 8.0f;
}

void EnemyAI::OnEnable() {
  auto& list = live.Get();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void EnemyAI::OnDisable() {
  std::erase(live.Get(), this);
}

void EnemyAI::FindPlayer() {
  if (playerTransform) return;
  if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
    playerObj = player;
    playerTransform = &player->transform();
    FPSWalker = player->GetComponent<fps::PlayerBody>();
    if (auto* lean = player->GetComponentInChildren<fps::LeanColliderDamage>(true))
      leanObj = &lean->gameObject();
  }
}

SoldierGun* EnemyAI::Gun() const {
  return dynamic_cast<SoldierGun*>(NPCAttackComponent.Get());
}

void EnemyAI::Alert(Transform* attacker) {
  if (!active || !attacker || BelongsTo(attacker, transform())) return;
  const bool player = attacker == playerTransform.Get();
  if (player && fps::RunSettings::Current().noTarget) return;
  EnemyAI* other = player ? nullptr : attacker->gameObject().GetComponent<EnemyAI>();
  if (!player && (!other || other->faction == faction)) return;
  // Replaces the current target without a sight check and sends the enemy to where the attacker
  // stands now. targetVisible is left for the next ChooseTarget to settle.
  target = attacker;
  TargetAIComponent = other;
  lastVisibleTargetPosition = attacker->position();
}

bool EnemyAI::CanSee(const Transform& other, float otherEyeHeight) const {
  const Vector3 eye = transform().position() + Vector3(0.0f, eyeHeight, 0.0f);
  const Vector3 at = other.position() + Vector3(0.0f, otherEyeHeight, 0.0f);
  const Vector3 towards = at - eye;
  const float distance = glm::length(towards);
  if (distance < 1e-4f) return true;
  // Characters (this one among them) do not hide what stands behind them: the first other thing
  // the ray meets decides.
  const int sightMask = searchMask & ~(1 << kCharacterLayer);
  physics::RaycastHit hit;
  // The ray ends at the other's eye, so things behind it do not count. Meeting nothing means a
  // clear view; meeting a collider of the other's own also counts as seeing it.
  if (!physics::Physics::Raycast(eye, towards / distance, hit, distance, sightMask)) return true;
  return BelongsTo(hit.transform(), other);
}

void EnemyAI::Update() {
  // The frame in which the player fires during the level-1 lesson opens their eyes.
  if (firstLevel)
    if (fps::Tutorial* lesson = tutorial.Get(); lesson && lesson->Reported(fps::PlayerAction::Fire))
      fieldOfView = kTutorialFieldOfView;
  if (!active) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  const float now = engine::Time::time();
  if (now >= nextThink) {
    // Counted from now, not from the missed time, so a long frame leads to one think instead of
    // several in a row to catch up.
    nextThink = now + thinkInterval;
    Think();
  }
  Walk(dt);
  Attack();
}

// The order matters: ChooseTarget needs the player reference, and Steer heads for the destination
// that the chosen target decides.
void EnemyAI::Think() {
  FindPlayer();
  // A gun or a squad may come to it after it came into play.
  FindGun();
  if (!follower) follower = gameObject().GetComponent<FormationFollower>();
  ChooseTarget();
  Steer();
}

void EnemyAI::ChooseTarget() {
  const Vector3 me = transform().position();
  // The one hunted so far: kept while it lives and stays near, its position followed while seen.
  if (Transform* current = target.Get()) {
    EnemyAI* other = TargetAIComponent.Get();
    const bool player = current == playerTransform.Get();
    // The wider limit stops a player at the edge of sight from being dropped and noticed by turns:
    // with a sightRange of 20 they are noticed within 20 and dropped beyond 30.
    const bool gone = player ? (fps::RunSettings::Current().noTarget ||
                                glm::distance(me, current->position()) > sightRange * kKeepTargetFactor)
                             : (!other || !other->active);
    if (gone) {
      target.Reset();
      TargetAIComponent.Reset();
      targetVisible = false;
    } else {
      // Out of sight, the target is kept but lastVisibleTargetPosition stops following it, so the
      // enemy walks to where it last saw it. The return means no nearer enemy is considered
      // meanwhile.
      targetVisible = CanSee(*current, player ? targetEyeHeight : (other ? other->eyeHeight : 0.0f));
      if (targetVisible) lastVisibleTargetPosition = current->position();
      return;
    }
  }
  const Vector3 forward = Flat(transform().forward());
  const float halfAngle = fieldOfView * 0.5f;
  auto inView = [&](const Vector3& at) {
    if (halfAngle <= 0.0f) return false;
    const Vector3 towards = at - me;
    const float distance = glm::length(towards);
    if (distance > sightRange) return false;
    if (distance < 1e-3f) return true;
    const Vector3 flat = Flat(towards);
    if (glm::length(flat) < 1e-3f) return halfAngle > 0.0f;
    const float cosine =
        glm::dot(glm::normalize(flat),
                 glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::math::kForward);
    // The clamp keeps a cosine rounded just past 1 from turning acos into NaN. With a fieldOfView
    // of 120 a point 45 degrees off the forward direction is in view and one at 75 is not.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * engine::math::kRad2Deg <= halfAngle;
  };
  // The player first, then the nearest soldier of another faction.
  if (Transform* player = playerTransform.Get();
      player && faction != kFriendlyFaction && !fps::RunSettings::Current().noTarget) {
    const auto* controller = player->gameObject().GetComponent<fps::PlayerController>();
    if ((!controller || controller->IsAlive()) && inView(player->position()) &&
        CanSee(*player, targetEyeHeight)) {
      target = player;
      TargetAIComponent.Reset();
      targetVisible = true;
      lastVisibleTargetPosition = player->position();
      return;
    }
  }
  // Only soldiers fight soldiers; zombies want the player.
  EnemyAI* best = nullptr;
  float bestDistance = sightRange;
  for (EnemyAI* other : IsSoldier() ? live.Get() : std::vector<EnemyAI*>{}) {
    if (other == this || !other->active || other->faction == faction) continue;
    const float d = glm::distance(me, other->transform().position());
    if (d <= bestDistance && inView(other->transform().position())) {
      best = other;
      bestDistance = d;
    }
  }
  // Sight is tested for the nearest candidate alone, which keeps this step to one ray. If that one
  // is hidden, the next nearest is not tried in this think.
  if (best && CanSee(best->transform(), best->eyeHeight)) {
    target = &best->transform();
    TargetAIComponent = best;
    targetVisible = true;
    lastVisibleTargetPosition = best->transform().position();
    return;
  }
  // A follower takes on what its captain hunts.
  const FormationFollower* f = follower.Get();
  const SquadCaptain* lead = f ? f->captain.Get() : nullptr;
  const EnemyAI* leader = lead ? lead->gameObject().GetComponent<EnemyAI>() : nullptr;
  if (leader && leader->active && leader->target) {
    target = leader->target;
    TargetAIComponent = leader->TargetAIComponent;
    // The captain's sight does not count as its own: a soldier holds fire until its next think
    // checks CanSee for itself.
    targetVisible = false;
    lastVisibleTargetPosition = leader->lastVisibleTargetPosition;
  }
}

Vector3 EnemyAI::Destination(bool& hasDestination) const {
  hasDestination = true;
  // The last seen position, not the present one, so a hidden target is not tracked through walls.
  // Steer and Walk both ask here and so agree on the goal.
  if (target) return lastVisibleTargetPosition;
  if (const auto* f = follower.Get(); f && f->captain) return f->Place();
  hasDestination = false;
  return transform().position();
}

void EnemyAI::Steer() {
  const Vector3 me = transform().position();
  // The floor under it, looked for again now and then while it walks.
  if (!floorKnown || (moving && ++thinksSinceFloor >= kThinksPerFloorProbe)) {
    thinksSinceFloor = 0;
    physics::RaycastHit floor;
    // The position lies groundOffset above the floor, so the ray reaches kFloorProbe below the
    // feet. A miss keeps the last known floorY.
    if (physics::Physics::Raycast(me, Vector3(0.0f, -1.0f, 0.0f), floor, groundOffset + kFloorProbe,
                                  obstacleMask)) {
      floorY = floor.point.y;
      floorKnown = true;
    }
  }
  // Whatever stands in the way ahead: turn aside until the way is clear.
  bool hasDestination = false;
  const Vector3 goal = Destination(hasDestination);
  // Leaving here also keeps the normalize below from being given a zero vector.
  if (!hasDestination || glm::length(Flat(goal - me)) <= stopDistance) {
    steerAngle = 0.0f;
    return;
  }
  // With a groundOffset of 1.0 the origin drops by 0.5, which puts the ray 0.5 above the floor. An
  // offset under kKneeHeight leaves it at the object's own height.
  const Vector3 knee = me - Vector3(0.0f, std::max(groundOffset - kKneeHeight, 0.0f), 0.0f);
  const Vector3 straight = glm::normalize(Flat(goal - me));
  // Tries 0, 60, -60, 120 and -120 degrees and takes the first clear one, so the straight way is
  // resumed once it opens. If all five are blocked, Walk stands still until a later think finds a
  // way.
  for (float angle : {0.0f, kSteerStep, -kSteerStep, 2.0f * kSteerStep, -2.0f * kSteerStep}) {
    const Vector3 heading = engine::math::AngleAxis(angle, engine::math::kUp) * straight;
    physics::RaycastHit wall;
    if (!physics::Physics::Raycast(knee, heading, wall, kLookAhead, obstacleMask)) {
      steerAngle = angle;
      blocked = false;
      return;
    }
  }
  blocked = true;
}

void EnemyAI::Walk(float dt) {
  Transform& t = transform();
  Vector3 me = t.position();
  bool hasDestination = false;
  const Vector3 goal = Destination(hasDestination);
  moving = false;
  Vector3 facing = Flat(goal - me);
  // It turns to where the target really is, even while walking to where it was last seen; a
  // sidestep below overrides this with the walking direction.
  if (target) facing = Flat(target->position() - me);
  const float distance = glm::length(Flat(goal - me));
  if (hasDestination && distance > stopDistance + (target ? 0.0f : kFollowSlack) && !blocked) {
    Vector3 heading =
        engine::math::AngleAxis(steerAngle, engine::math::kUp) * glm::normalize(Flat(goal - me));
    // Held to the distance left, so it does not overshoot the stopping ring: at 2.05 from the goal
    // with a stopDistance of 2, a step of 0.1 is cut to 0.05.
    const float step = std::min(walkSpeed * dt, distance - stopDistance);
    me += heading * std::max(step, 0.0f);
    if (steerAngle != 0.0f) facing = heading;
    moving = true;
  }
  if (floorKnown) me.y = floorY + groundOffset;
  if (glm::length(facing) > 1e-4f) {
    const engine::Quaternion want = engine::math::LookRotation(glm::normalize(facing));
    const engine::Quaternion have = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(have * glm::inverse(want))));
    const float turn = turnSpeed * dt;
    // Turns by at most turnSpeed * dt: at 180 degrees a second and a frame of 0.02 s that is 3.6,
    // so a facing 90 degrees off is blended by 0.04. The small-angle test avoids dividing by
    // almost nothing.
    const engine::Quaternion turned =
        angle <= turn || angle < 1e-3f ? want : glm::slerp(have, want, turn / angle);
    t.SetPositionAndRotation(me, turned);
  } else {
    t.SetPosition(me);
  }
}

void EnemyAI::Attack() {
  Transform* current = target.Get();
  if (!current) return;
  const float now = engine::Time::time();
  if (now < nextAttack) return;
  const float distance = glm::distance(transform().position(), current->position());
  if (distance > attackRange) return;
  if (SoldierGun* gun = Gun()) {
    // nextAttack is left alone here, so a soldier without a view or still in a burst tries again
    // on the next frame.
    if (!targetVisible || !gun->BurstDone()) return;
    gun->StartBurst();
    nextAttack = now + attackInterval;
    ++attacks;
    return;
  }
  // A zombie's strike.
  nextAttack = now + attackInterval;
  // Counts even when the target carries nothing to damage. Unlike a burst, a strike does not ask
  // for targetVisible; being within attackRange is enough.
  ++attacks;
  if (current == playerTransform.Get()) {
    if (auto* player = current->gameObject().GetComponent<fps::PlayerController>())
      player->ApplyDamage(meleeDamage, &transform(), true);
  } else if (auto* victim = current->gameObject().GetComponent<EnemyDamage>()) {
    victim->ApplyDamage(meleeDamage, Vector3(0.0f), transform().position(), &transform(), true, false);
  }
}

namespace {
const bool bound = engine::Bind<EnemyAI>("EnemyAI")
                       .Field("active", &EnemyAI::active)
                       .Field("faction", &EnemyAI::faction)
                       .Field("fieldOfView", &EnemyAI::fieldOfView)
                       .Field("sightRange", &EnemyAI::sightRange)
                       .Field("walkSpeed", &EnemyAI::walkSpeed)
                       .Field("turnSpeed", &EnemyAI::turnSpeed)
                       .Field("stopDistance", &EnemyAI::stopDistance)
                       .Field("attackRange", &EnemyAI::attackRange)
                       .Field("attackInterval", &EnemyAI::attackInterval)
                       .Field("meleeDamage", &EnemyAI::meleeDamage)
                       .Field("thinkInterval", &EnemyAI::thinkInterval)
                       .Field("groundOffset", &EnemyAI::groundOffset)
                       .Field("eyeHeight", &EnemyAI::eyeHeight)
                       .Field("targetEyeHeight", &EnemyAI::targetEyeHeight)
                       .Field("searchMask", &EnemyAI::searchMask)
                       .Field("obstacleMask", &EnemyAI::obstacleMask)
                       .Field("target", &EnemyAI::target)
                       .Field("playerTransform", &EnemyAI::playerTransform)
                       .Field("playerObj", &EnemyAI::playerObj)
                       .Field("FPSWalker", &EnemyAI::FPSWalker)
                       .Field("leanObj", &EnemyAI::leanObj)
                       .Field("TargetAIComponent", &EnemyAI::TargetAIComponent)
                       .Field("lastVisibleTargetPosition", &EnemyAI::lastVisibleTargetPosition)
                       .Field("targetVisible", &EnemyAI::targetVisible)
                       .Field("NPCAttackComponent", &EnemyAI::NPCAttackComponent)
                       .Field("attacks", &EnemyAI::attacks)
                       .Field("moving", &EnemyAI::moving);
}  // namespace

}  // namespace platform::ai
