#include "app/AutoplayFighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/script/LiveInstance.h"
#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/Grenade.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/MouseLook.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/PrefKeys.h"
#include "weapons/PlayerWeapons.h"

namespace gz::app {
namespace {
namespace engine = platform::engine;
namespace physics = platform::physics;
using platform::ai::EnemyDamage;
using platform::fps::WeaponBehavior;
using Button = platform::fps::InputBridge::Button;

constexpr float kHeadHeight = 1.3f;       // an enemy's head above its position
constexpr float kThrowSpeed = 14.0f;      // a grenade's speed when the rig has none to read
constexpr double kThrowAimSeconds = 1.0;  // the rig raises the grenade and lets it go meanwhile
constexpr double kHandFreeSeconds = 1.0;  // for the weapon in hand to stop firing before a throw
constexpr float kReloadWhenFar = 25.0f;   // no enemy nearer: a half-empty magazine is reloaded
constexpr float kFloorBelow = 5.0f;       // how far under a point the bot looks for the floor

int Stored(std::string_view key) {
  return engine::PlayerPrefs::GetInt(key);
}

// What a search by type of the active scene would find now among what it found before.
bool Found(const engine::Component& c) {
  const engine::GameObject& g = c.gameObject();
  return c.IsAlive() && g.IsAlive() && g.activeInHierarchy();
}

// The target and the enemies around it, and their middle.
template <class Live>
int GroupAround(const std::vector<Live>& enemies, const engine::Vector3& at, engine::Vector3& middle) {
  int count = 0;
  engine::Vector3 sum(0.0f);
  for (const Live& live : enemies)
    if (engine::math::Distance(live.at, at) <= Fighter::kGroupRadius) {
      sum = sum + live.at;
      ++count;
    }
  if (count > 0) middle = sum / static_cast<float>(count);
  return count;
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

bool Press(script::Game& game, std::string_view className, std::string_view handler,
           const engine::Value& argument) {
  const engine::ClassInfo* info = engine::Reflection::Find(className);
  const engine::MemberInfo* m = info ? info->Find(handler) : nullptr;
  engine::Component* target = info ? script::LiveInstance::ForCall(*info) : nullptr;
  if (!m || !m->call || !target) return false;
  m->call(*target, argument);
  (void)game.Frame(script::Game::kFrame);
  return true;
}

Fighter::Fighter(script::Game& game, LevelRow& row, const SkillSetting& skill, std::mt19937* random)
    : game(game), row(row), skill(skill), random(random) {
  auto& run = game.engine();
  level = run.FindObjectOfType<GamePlay_Controller>();
  input = run.FindObjectOfType<platform::fps::InputBridge>();
  player = run.FindObjectOfType<platform::fps::PlayerController>();
  rig = run.FindObjectOfType<PlayerWeapons>();
  if (player) lastHitPoints = player->hitPoints;
  // A sight line is what the rig's shots meet short of an enemy; the player's own colliders never.
  sightMask = physics::Physics::kAllLayers;
  if (rig)
    for (int slot = 0; slot <= rig->LastSlot(); ++slot)
      if (const WeaponBehavior* w = rig->WeaponAt(slot); w && w->canFire && !w->IsGrenade()) {
        sightMask = w->layerMask;
        break;
      }
  sightMask &= ~(1 << WeaponBehavior::kEnemyLayer);
  if (player)
    for (const auto* collider : player->gameObject().GetComponentsInChildren<physics::Collider>(true))
      sightMask &= ~(1 << collider->gameObject().layer);
}

void Fighter::Step() {
  // Hit points lost since the last frame (a kit or a revive raises them, which is no damage).
  if (player->hitPoints < lastHitPoints) row.damageTaken += lastHitPoints - player->hitPoints;
  lastHitPoints = player->hitPoints;
  wantLook.reset();
  aimWithMiss = false;
  Decide();
  if (wantLook) Turn(*wantLook);
}

void Fighter::Decide() {
  LetGoOfTaps();
  if (const engine::GameObject* lost = level->loseLabel.Get(); lost && lost->activeInHierarchy()) {
    // Dead: the lose panel's revive, its hands off every button first.
    ++row.deaths;
    Release();
    aimedAt = nullptr;
    aidDecided = false;
    if (Chance(skill.giveUp)) {
      row.gaveUp = true;
      return;
    }
    Press(game, "GamePlay_Controller", "OnRevive");
    if (!lost->activeInHierarchy()) ++row.revives;
    return;
  }
  FirstAid();
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  if (camera && game.engine().time().realtime < throwUntil) {
    Lob(*camera, throwAt);
    if (throwPending) PressGrenade(*camera);
    return;
  }
  throwPending = false;  // the hand never came free: the throw is given up
  const auto enemies = LiveEnemies(player->transform().position());
  if (camera) TurnToAttacker(*camera);
  if (!camera || enemies.empty()) {
    Hold();
    Reload(std::numeric_limits<float>::max());
    return;
  }
  // Enemies under a grenade on its way are left to it.
  std::vector<Live> targets = enemies;
  if (GrenadeOnItsWay())
    std::erase_if(targets,
                  [this](const Live& live) { return FlatDistance(live.at, throwAt) <= kGroupRadius; });
  engine::Vector3 sightPoint(0.0f);
  EnemyDamage* target = FirstInSight(targets, sightPoint, true);
  if (!target && FirstInSight(targets, sightPoint, false)) {
    // One in sight out of the picture: the bot turns to it, and fires once it is in the sights.
    Hold();
    Aim(*camera, sightPoint);
    return;
  }
  if (!target && targets.size() < enemies.size()) {
    Hold();
    Aim(*camera, FloorUnder((player->transform().position() + throwAt) * 0.5f));  // the sights off them
    return;
  }
  if (!target) {
    // None in sight: the bot goes looking for the nearest, its gun quiet.
    const engine::Vector3 head = enemies.front().at + engine::Vector3(0.0f, kHeadHeight, 0.0f);
    Hold();
    const float distance = GroundDistance(head);
    Aim(*camera, head);
    if (!Reload(distance)) Walk(true);
    return;
  }
  const float distance = GroundDistance(sightPoint);
  engine::Vector3 middle(0.0f);
  if (GroupAround(enemies, target->transform().position(), middle) >= kGroupSize && GrenadeReady()) {
    const float toGroup = FlatDistance(middle, player->transform().position());
    if (toGroup >= kThrowFrom && toGroup <= kThrowTo) {
      Throw(*camera, middle);
      return;
    }
    if (toGroup > kThrowTo) {
      // A group with a grenade ready: the bot closes in to a throw, holding its fire, the sights on
      // the floor halfway, as automatic fire shoots whatever enemy the sights are on.
      Hold();
      Aim(*camera, FloorUnder((player->transform().position() + target->transform().position()) * 0.5f));
      Walk(true);
      return;
    }
  }
  WeaponBehavior* weapon = InHand();
  if (weapon && weapon->canFire && !weapon->IsGrenade() && weapon->magazineBullets <= 0 &&
      weapon->reserveBullets <= 0) {
    Tap(Button::SelectNext);  // out of ammunition
    input->SetButton(Button::Fire, false);
    return;
  }
  if (!Reacted(target)) {
    Hold();
    return;
  }
  reloadDecided = false;  // the next quiet moment decides its reload again
  if (Reload(distance)) return;
  Aim(*camera, sightPoint);
  aimWithMiss = true;
  Walk(weapon && distance > weapon->range);  // out of the gun's reach
  input->SetButton(Button::Fire, true);
}

void Fighter::Release() {
  LetGoOfTaps();
  Hold();
}

void Fighter::FindAgain() {
  const engine::Engine& run = game.engine();
  if (run.ObjectsVersion() == foundAt) return;
  foundAt = run.ObjectsVersion();
  allEnemies = run.FindObjectsOfType<EnemyDamage>(true);
  allGrenades = run.FindObjectsOfType<platform::fps::Grenade>(true);
}

// Live enemies of the level, nearest to the point first; allies left out.
std::vector<Fighter::Live> Fighter::LiveEnemies(const engine::Vector3& from) {
  FindAgain();
  std::vector<std::pair<float, Live>> near;  // each distance worked out once
  for (auto* enemy : allEnemies) {
    if (!Found(*enemy) || enemy->dead) continue;
    if (enemy->gameObject().name == EnemyDamage::kAllyName) continue;
    const engine::Vector3 at = enemy->transform().position();
    near.emplace_back(engine::math::Distance(at, from), Live{enemy, at});
  }
  std::ranges::stable_sort(near, {}, &std::pair<float, Live>::first);
  std::vector<Live> live;
  live.reserve(near.size());
  for (const auto& [distance, enemy] : near) live.push_back(enemy);
  return live;
}

EnemyDamage* Fighter::VisibleTarget(engine::Vector3& sightPoint) {
  return player ? FirstInSight(LiveEnemies(player->transform().position()), sightPoint, true) : nullptr;
}

EnemyDamage* Fighter::FirstInSight(const std::vector<Live>& enemies, engine::Vector3& sightPoint,
                                   bool inPicture) const {
  const engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  if (!camera) return nullptr;
  const engine::Vector3 eye = camera->transform().position();
  for (const auto& [enemy, body] : enemies) {
    for (const engine::Vector3& point : {body + engine::Vector3(0.0f, kHeadHeight, 0.0f), body})
      if ((!inPicture || InView(*camera, point)) && InSight(eye, point)) {
        sightPoint = point;
        return enemy;
      }
  }
  return nullptr;
}

// From the press until the thrown grenade has gone off.
bool Fighter::GrenadeOnItsWay() {
  if (game.engine().time().realtime < throwUntil) return true;
  FindAgain();
  return std::ranges::any_of(allGrenades,
                             [](const platform::fps::Grenade* g) { return Found(*g) && !g->exploded; });
}

engine::Vector3 Fighter::FloorUnder(const engine::Vector3& point) const {
  physics::RaycastHit floor;
  return physics::Physics::Raycast(point, engine::Vector3(0.0f, -1.0f, 0.0f), floor, kFloorBelow, sightMask)
             ? floor.point
             : point;
}

// Inside the camera's picture: what a player sees without turning.
bool Fighter::InView(const engine::GameObject& camera, const engine::Vector3& point) const {
  const auto* lens = camera.GetComponent<platform::media::Camera>();
  const float tall = std::tan(0.5f * (lens ? lens->fieldOfView : 60.0f) * engine::math::kDeg2Rad);
  const float wide = tall * (lens ? lens->aspect : 16.0f / 9.0f);
  const engine::Transform& view = camera.transform();
  const engine::Vector3 way = point - view.position();
  const float ahead = glm::dot(way, view.forward());
  if (ahead <= 0.0f) return false;
  return std::abs(glm::dot(way, view.right())) <= wide * ahead &&
         std::abs(glm::dot(way, view.up())) <= tall * ahead;
}

// Hit by an enemy: the bot turns to it, as a player turns to what hurts it.
void Fighter::TurnToAttacker(engine::GameObject& camera) {
  if (player->hitsTaken == hitsSeen) return;
  hitsSeen = player->hitsTaken;
  const engine::Transform* attacker = player->lastAttacker.Get();
  const auto* enemy = attacker ? attacker->gameObject().GetComponent<EnemyDamage>() : nullptr;
  if (!enemy || enemy->dead) return;
  const engine::Vector3 head = attacker->position() + engine::Vector3(0.0f, kHeadHeight, 0.0f);
  Aim(camera, head);
}

bool Fighter::InSight(const engine::Vector3& from, const engine::Vector3& to) const {
  const engine::Vector3 way = to - from;
  const float length = engine::math::Distance(way, engine::Vector3(0.0f));
  if (length < 0.01f) return true;
  physics::RaycastHit hit;
  return !physics::Physics::Raycast(from, way / length, hit, length, sightMask);
}

bool Fighter::Chance(float p) {
  return p > 0.0f && random && std::uniform_real_distribution<float>(0.0f, 1.0f)(*random) < p;
}

// A time around the mean: from half of it to half again.
double Fighter::Draw(double mean) {
  if (mean <= 0.0 || !random) return 0.0;
  return mean * std::uniform_real_distribution<double>(0.5, 1.5)(*random);
}

bool Fighter::Reacted(const EnemyDamage* target) {
  const double now = game.engine().time().realtime;
  if (target != aimedAt) {
    // A reaction to an enemy first seen; the aim starts over at each change of target.
    aimedAt = target;
    actAt = now;
    if (std::ranges::find(seen, target) == seen.end()) {
      seen.push_back(target);
      actAt += Draw(skill.reactionSeconds);
    }
    missYaw = missPitch = 0.0f;
    if (skill.aimErrorDegrees > 0.0f && random) {
      std::normal_distribution<float> miss(0.0f, skill.aimErrorDegrees);
      missYaw = miss(*random);
      missPitch = miss(*random) * 0.5f;  // a hand misses less up and down
    }
  }
  return now >= actAt;
}

// Low on hit points: a kit, once the last one has done its work.
void Fighter::FirstAid() {
  if (player->hitPoints >= kFirstAidBelow * player->maximumHitPoints) {
    aidDecided = false;
    return;
  }
  if (player->healRequest) return;
  if (!aidDecided) {
    aidDecided = true;
    aidForgotten = Chance(skill.forgetFirstAid);
  }
  if (aidForgotten) return;
  const int before = Stored(keys::kHealth);
  if (before <= 0 || level->totalInjection <= 0 || !level->allowInjection) return;
  if (Press(game, "GamePlay_Controller", "OnInjection") && Stored(keys::kHealth) < before) ++row.firstAidUsed;
}

// Pressed last frame: let go now.
void Fighter::LetGoOfTaps() {
  for (const Button button : tapped) input->SetButton(button, false);
  tapped.clear();
}

void Fighter::Tap(platform::fps::InputBridge::Button button) {
  input->SetButton(button, true);
  tapped.push_back(button);
}

void Fighter::Hold() {
  input->SetButton(Button::Fire, false);
  Walk(false);
}

// The device's stick, as a player pushes it: the bridge walks the body along where it faces.
void Fighter::Walk(bool on) {
  auto& stick = platform::fps::DeviceInput::Current();
  const float forward = on ? 1.0f : 0.0f;
  if (stick.MoveSet() && stick.MoveY() == forward && stick.MoveX() == 0.0f) return;
  stick.SetMove(0.0f, forward);
}

WeaponBehavior* Fighter::InHand() const {
  return rig ? rig->WeaponAt(rig->currentWeapon) : nullptr;
}

bool Fighter::GrenadeReady() const {
  return Stored(keys::kGernade) > 0 && level->totalGrenades > 0 && level->allowGrenade && rig &&
         rig->TakesGrenadeButton();
}

// What the rig gives the grenade it would throw now.
float Fighter::ThrowSpeed() const {
  if (rig && rig->currentGrenade >= 0 && rig->currentGrenade < static_cast<int>(rig->grenadeOrder.size()))
    if (const engine::GameObject* g = rig->grenadeOrder[static_cast<std::size_t>(rig->currentGrenade)].Get())
      if (const auto* w = g->GetComponent<WeaponBehavior>()) return w->throwForce;
  return kThrowSpeed;
}

float Fighter::GroundDistance(const engine::Vector3& point) const {
  return FlatDistance(point, player->transform().position());
}

void Fighter::Aim(engine::GameObject& camera, const engine::Vector3& point) {
  const engine::Vector3 look = point - camera.transform().position();
  if (engine::math::Distance(look, engine::Vector3(0.0f)) > 0.01f) wantLook = look;
}

// The view turned toward the direction as a player's mouse or finger turns it: through the device's
// look, which the input bridge gives the body (yaw) and the look pivot (pitch), no faster than a
// hand turns, so an enemy off to the side is a moment's turn away.
void Fighter::Turn(const engine::Vector3& direction) {
  const auto* pivot = player->gameObject().GetComponentInChildren<platform::fps::MouseLook>();
  if (!pivot) return;
  const float yawWanted = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
  const float pitchWanted =
      std::atan2(direction.y, std::hypot(direction.x, direction.z)) * engine::math::kRad2Deg;
  const float yawNow = player->transform().eulerAngles().y;
  float pitchNow = pivot->transform().localEulerAngles().x;
  if (pitchNow > 180.0f) pitchNow -= 360.0f;
  pitchNow = -pitchNow;  // looking up is a negative turn about the x axis
  float missX = 0.0f, missY = 0.0f;
  if (aimWithMiss && skill.aimSettleSeconds > 0.0) {
    // The miss shrinks while the aim stays on the same target.
    const double held = std::max(0.0, game.engine().time().realtime - actAt);
    const auto left = static_cast<float>(std::exp(-held / skill.aimSettleSeconds));
    missX = missYaw * left;
    missY = missPitch * left;
  }
  const float dx = std::remainder(yawWanted + missX - yawNow, 360.0f);
  const float dy = pitchWanted + missY - pitchNow;
  const float step = skill.turnDegreesPerSecond * static_cast<float>(script::Game::kFrame);
  platform::fps::DeviceInput::Current().AddLook(std::clamp(dx, -step, step), std::clamp(dy, -step, step));
}

// A half-empty magazine loaded while no enemy is near.
bool Fighter::Reload(float distance) {
  WeaponBehavior* weapon = InHand();
  if (distance <= kReloadWhenFar || !weapon || !weapon->canFire || weapon->IsGrenade() ||
      weapon->Reloading() || weapon->reserveBullets <= 0 ||
      weapon->magazineBullets * 2 >= weapon->magazineSize)
    return false;
  if (!reloadDecided) {
    reloadDecided = true;
    reloadForgotten = Chance(skill.forgetReload);
  }
  if (reloadForgotten) return false;
  input->SetButton(Button::Fire, false);
  Tap(Button::Reload);
  return true;
}

// A grenade at a group: the sights lifted off them onto the lob and the fire button let go (the rig
// takes no grenade from a firing hand, and automatic fire shoots whatever enemy the sights are on);
// the HUD's grenade button once the hand is quiet, then the aim held while the rig raises and throws.
void Fighter::Throw(engine::GameObject& camera, const engine::Vector3& middle) {
  throwAt = FloorUnder(middle);
  throwPending = true;
  throwUntil = game.engine().time().realtime + kHandFreeSeconds;
  Lob(camera, throwAt);
  PressGrenade(camera);
}

void Fighter::PressGrenade(engine::GameObject& camera) {
  const WeaponBehavior* weapon = InHand();
  if ((weapon && (weapon->firing || weapon->Reloading())) || !rig->TakesGrenadeButton()) return;
  const int before = Stored(keys::kGernade);
  if (!Press(game, "GamePlay_Controller", "OnGrenade")) return;
  throwPending = false;
  if (Stored(keys::kGernade) >= before) return;
  ++row.grenadesThrown;
  throwUntil = game.engine().time().realtime + kThrowAimSeconds;
  Lob(camera, throwAt);
}

// The camera pitched so that a throw from it comes down on the point: the steeper of the two pitches
// that reach it, as a grenade rolls on along the floor until its fuse ends and a high lob lands slowly;
// 45 degrees, the farthest reach, when neither does.
void Fighter::Lob(engine::GameObject& camera, const engine::Vector3& point) {
  Hold();
  const float distance = GroundDistance(point);
  if (distance < 0.01f) return;
  const float speed = ThrowSpeed();
  const float gravity = -physics::Physics::gravity().y;
  const float rise = point.y - camera.transform().position().y;
  const float v2 = speed * speed;
  const float reach = v2 * v2 - gravity * (gravity * distance * distance + 2.0f * rise * v2);
  const float pitch = reach < 0.0f ? 0.7853982f : std::atan((v2 + std::sqrt(reach)) / (gravity * distance));
  engine::Vector3 flat = point - player->transform().position();
  flat.y = 0.0f;
  wantLook = flat / distance * std::cos(pitch) + engine::Vector3(0.0f, std::sin(pitch), 0.0f);
}

}  // namespace gz::app
