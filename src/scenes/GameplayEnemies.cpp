// The enemies of the gameplay scene: how a zombie and a soldier are built, the templates the
// spawners copy, and the level world that brings them into play in every level (region spawn
// groups with their border volumes, enemy pods, a soldier spawner and a squad).
#include "scenes/GameplayEnemies.h"

#include <array>
#include <string>
#include <vector>

#include "platform/Layers.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/ai/Squad.h"
#include "platform/fps/ExplosiveObject.h"
#include "platform/fps/LeanColliderDamage.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/media/Animator.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/Clips.h"
#include "scenes/SceneParts.h"
#include "world/BarrelSpawn.h"
#include "world/DesolvingSpawner.h"
#include "world/DestroyEnemies.h"
#include "world/EnemiesSpawn.h"
#include "world/NPCAttack.h"
#include "world/RegionSpawning.h"
#include "world/RegionTrigger.h"
#include "world/ReverseSpawn.h"
#include "world/SoldiersSpawn.h"
#include "world/SquadMemberSetter.h"
#include "world/ZombieTrigger.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace media = platform::media;
namespace physics = platform::physics;
namespace ai = platform::ai;
namespace fps = platform::fps;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kEnemyLayer = platform::layers::kCharacter;
constexpr int kLeanLayer = platform::layers::kLean;

// How each kind hunts. Zombies smell the player all round and far, walk slowly and strike; soldiers
// look ahead, keep their distance and fire bursts.
struct Hunter {
  float sightRange;
  float fieldOfView;
  float walkSpeed;
  float stopDistance;
  float attackRange;
  float attackInterval;
  // A soldier's body goes a moment after the death, so its spawner counts down from about the kill;
  // never in the death's own frame, as its loot drops (the item spawner starts) in the next frame.
  float removeTime;
  Color color;
};
// Enemies wear warm, strong colours; allies are pale blue and carry a bright marker over the head,
// so the two are told apart at a glance and at a distance.
constexpr Hunter kZombie{45.0f, 360.0f, 1.2f, 1.2f, 1.8f, 1.5f, 15.0f, {0.5f, 0.65f, 0.15f, 1.0f}};
constexpr Hunter kSoldier{25.0f, 170.0f, 1.5f, 10.0f, 20.0f, 2.0f, 0.05f, {0.8f, 0.12f, 0.08f, 1.0f}};
constexpr Color kAllyColor{0.55f, 0.75f, 0.95f, 1.0f};
constexpr Color kAllyMarkerColor{0.2f, 1.0f, 0.9f, 1.0f};

constexpr int kBurstShots = 3;
constexpr int kRandomShots = 3;

GameObject& Shape(std::string_view name, Transform* parent, media::PrimitiveShape shape, Vector3 position,
                  Vector3 scale, Color color) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return g;
}

// A volume a body walks into: a trigger box with a kinematic body, so trigger callbacks reach it.
GameObject& Volume(std::string_view name, Transform* parent, Vector3 position, Vector3 size, Color color) {
  GameObject& g = Shape(name, parent, media::PrimitiveShape::Cube, position, size, color);
  g.AddComponent<physics::BoxCollider>().isTrigger = true;
  g.AddComponent<physics::Rigidbody>().isKinematic = true;
  return g;
}

}  // namespace

GameObject& BuildEnemy(EnemyKind kind, std::string_view name, Transform* parent, const Vector3& position) {
  const Hunter& h = kind == EnemyKind::Soldier ? kSoldier : kZombie;
  GameObject& body = Shape(name, parent, media::PrimitiveShape::Capsule, position, Vector3(1.0f), h.color);
  body.layer = kEnemyLayer;
  body.tag = "Flesh";
  auto& capsule = body.AddComponent<physics::CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 2.0f;
  body.GetComponent<media::MeshRenderer>()->material = &media::Material::Create("Dissolve", "EnemySkin");

  auto& brain = body.AddComponent<ai::EnemyAI>();
  brain.sightRange = h.sightRange;
  brain.fieldOfView = h.fieldOfView;
  brain.walkSpeed = h.walkSpeed;
  brain.stopDistance = h.stopDistance;
  brain.attackRange = h.attackRange;
  brain.attackInterval = h.attackInterval;
  if (kind == EnemyKind::Soldier) {
    auto& gun = body.AddComponent<NPCAttack>();
    gun.burstShots = kBurstShots;
    gun.randomShots = kRandomShots;
    gun.firesnd = &media::AudioClip::Get("firesnd");
    body.AddComponent<media::AudioSource>();
    GameObject& flash = Shape("muzzleFlash", &body.transform(), media::PrimitiveShape::Sphere,
                              {0.35f, 0.6f, 0.8f}, Vector3(0.15f), {1.0f, 0.85f, 0.3f, 1.0f});
    auto* flashMesh = flash.GetComponent<media::MeshRenderer>();
    flashMesh->SetEnabled(false);
    gun.muzzleFlash = flashMesh;
  }

  auto& health = body.AddComponent<ai::EnemyDamage>();
  health.ai = &brain;
  health.removeTime = h.removeTime;
  body.AddComponent<ReverseSpawn>();
  body.AddComponent<DestroyEnemies>().healthEnemies = &health;

  GameObject& head = Shape("Head", &body.transform(), media::PrimitiveShape::Sphere, {0.0f, 1.3f, 0.0f},
                           Vector3(0.5f), {0.8f, 0.6f, 0.5f, 1.0f});
  head.layer = kEnemyLayer;
  head.tag = "HitBox";
  head.AddComponent<physics::SphereCollider>().radius = 0.5f;
  auto& skull = head.AddComponent<ai::HitLocationDamage>();
  skull.damageMultiplier = 2.0f;
  skull.enemy = &health;
  skull.enemyAI = &brain;
  return body;
}

namespace {

// ---------------------------------------------------------------- templates

// Copied by the spawners; never in play themselves. Objects a spawner field refers to carry the
// field's name.
struct Templates {
  GameObject* zombie;
  GameObject* ally;
  GameObject* barrel;
};

Templates BuildTemplates() {
  GameObject& root = GameObject::Create("EnemyTemplates");
  root.SetActive(false);
  Templates t{};
  t.zombie = &BuildEnemy(EnemyKind::Zombie, "barrelTemplate", &root.transform(), Vector3(0.0f));
  // The soldier spawner keeps an ally in play: the game names allies "Friends", and their copies,
  // "Friends(Clone)", are not counted as kills.
  GameObject& ally = BuildEnemy(EnemyKind::Soldier, "Friends", &root.transform(), Vector3(0.0f));
  ally.GetComponent<ai::EnemyAI>()->faction = ai::EnemyAI::kFriendlyFaction;
  ally.GetComponent<media::MeshRenderer>()->color = kAllyColor;
  Shape("allyMarker", &ally.transform(), media::PrimitiveShape::Cube, {0.0f, 2.05f, 0.0f}, {0.3f, 0.3f, 0.3f},
        kAllyMarkerColor)
      .transform()
      .SetLocalEulerAngles({45.0f, 0.0f, 45.0f});
  t.ally = &ally;
  GameObject& barrel = Shape("barrelTemplate", &root.transform(), media::PrimitiveShape::Cylinder,
                             Vector3(0.0f), {0.8f, 1.2f, 0.8f}, {0.7f, 0.2f, 0.1f, 1.0f});
  auto& can = barrel.AddComponent<physics::CapsuleCollider>();
  can.radius = 0.5f;
  can.height = 1.0f;
  barrel.AddComponent<fps::ExplosiveObject>();
  barrel.GetComponent<media::MeshRenderer>()->material = &media::Material::Create("Dissolve", "Barrel");
  barrel.AddComponent<DesolvingSpawner>();
  t.barrel = &barrel;
  return t;
}

// ---------------------------------------------------------------- level world

// Regions run down the hall away from the player's starts, a border volume spanning the hall
// between each two. While the player is in region r the groups of the regions next to it are live
// and its own is not, so the first region's group, around the starts, wakes only once the player
// has moved on: its pods and squad then come up behind. No enemy of it is in play while the player
// stands at the start, so a level's enemies are exactly its own group (and an ally, not counted).
constexpr int kRegions = 3;
constexpr float kHallWidth = 58.0f;
struct Border {
  float z;
  std::string_view tag;
};
constexpr std::array<Border, kRegions> kBorders{{{35.0f, "Untagged"}, {55.0f, "R2"}, {75.0f, "R3"}}};
const engine::Quaternion kFacingStarts = engine::math::Euler({0.0f, 180.0f, 0.0f});

struct Numbers {
  int pod = 1;
  int enemies = 1;
  int barrels = 1;
};

// A pod: a volume that the enemy spawned inside stands in, and the door its animator opens.
void BuildPod(Transform* group, Vector3 at, const Templates* t, Numbers& n) {
  const std::string number = std::to_string(n.pod++);
  GameObject& pod =
      Volume("ZombieTrigger" + number, group, at, {2.5f, 2.5f, 2.5f}, {0.3f, 0.3f, 0.35f, 0.4f});
  GameObject& door = Shape("podAnimator", &pod.transform(), media::PrimitiveShape::Cube, {0.0f, 0.0f, -0.5f},
                           {1.0f, 1.0f, 0.05f}, {0.5f, 0.5f, 0.55f, 1.0f});
  pod.AddComponent<ZombieTrigger>().podAnimator = &door.AddComponent<media::Animator>();
  // Open, the door slides up out of the way.
  clips::Clip(door, "Open", "state", true, {0.0f, 1.1f, 0.0f}, 0.6f);
  clips::Clip(door, "Close", "state", false, Vector3(0.0f), 0.6f);
  if (!t) return;  // an empty pod: it opens for whoever walks into it
  GameObject& spawner = GameObject::Create("EnemiesSpawn" + std::to_string(n.enemies++), group);
  spawner.transform().localPosition = {at.x, 1.0f, at.z};
  spawner.transform().localRotation = kFacingStarts;
  spawner.AddComponent<EnemiesSpawn>().barrelTemplate = t->zombie;
}

void BuildBarrels(Transform* group, Vector3 at, const Templates& t, Numbers& n) {
  GameObject& spawner = GameObject::Create("BarrelSpawn" + std::to_string(n.barrels++), group);
  spawner.transform().localPosition = at;
  spawner.AddComponent<BarrelSpawn>().barrelTemplate = t.barrel;
}

// An ally held by the starts' side wall, out of sight of the levels' groups: it fights what comes
// near the player and is replaced 30 s after it falls.
void BuildSoldierSpawner(Vector3 at, const Templates& t) {
  GameObject& spawner = GameObject::Create("SoldiersSpawn1");
  spawner.transform().localPosition = at;
  spawner.AddComponent<SoldiersSpawn>().soldiersTemplate = t.ally;
}

// A squad of three: the captain ahead, two followers behind it.
void BuildSquad(Transform* group, Vector3 at) {
  GameObject& squad = GameObject::Create("SquadMemberSetter1", group);
  squad.transform().localPosition = at;
  squad.transform().localRotation = kFacingStarts;
  GameObject& lead = BuildEnemy(EnemyKind::Soldier, "captain", &squad.transform(), {0.0f, 1.0f, 0.0f});
  auto& setter = squad.AddComponent<SquadMemberSetter>();
  setter.captain = &lead.AddComponent<ai::SquadCaptain>();
  constexpr std::array<Vector3, 2> kPlaces{{{-2.0f, 1.0f, -2.0f}, {2.0f, 1.0f, -2.0f}}};
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    GameObject& member = BuildEnemy(EnemyKind::Soldier, "squadMembers_" + std::to_string(i + 1),
                                    &squad.transform(), kPlaces[i]);
    setter.squadMembers.emplace_back(&member.AddComponent<ai::FormationFollower>());
  }
}

void BuildRegions(const Templates& t) {
  GameObject& root = GameObject::Create("regionSpawn");
  auto& spawning = root.AddComponent<RegionSpawning>();
  Numbers n;
  std::array<GameObject*, kRegions> groups{};
  for (int k = 0; k < kRegions; ++k) {
    GameObject& group = GameObject::Create("spawnRegions_" + std::to_string(k + 1), &root.transform());
    groups[static_cast<std::size_t>(k)] = &group;
    spawning.spawnRegions.emplace_back(&group);
  }
  // Region 1, around the starts: asleep until the player has left it.
  // Regions 2 and 3: an empty pod by the way the levels' groups come, barrels along the walls.
  BuildPod(&groups[1]->transform(), {-9.0f, 1.25f, 40.0f}, nullptr, n);
  Transform* first = &groups[0]->transform();
  BuildPod(first, {-25.0f, 1.25f, 8.0f}, &t, n);
  BuildPod(first, {25.0f, 1.25f, 18.0f}, &t, n);
  BuildSquad(first, {-20.0f, 0.0f, 28.0f});
  groups[0]->SetActive(false);
  BuildBarrels(&groups[1]->transform(), {-26.0f, 0.6f, 45.0f}, t, n);
  BuildBarrels(&groups[1]->transform(), {26.0f, 0.6f, 50.0f}, t, n);
  BuildBarrels(&groups[2]->transform(), {-26.0f, 0.6f, 70.0f}, t, n);
  BuildBarrels(&groups[2]->transform(), {26.0f, 0.6f, 82.0f}, t, n);

  for (int k = 0; k < kRegions; ++k) {
    const Border& b = kBorders[static_cast<std::size_t>(k)];
    GameObject& border = Volume("RegionTrigger" + std::to_string(k + 1), nullptr, {0.0f, 2.0f, b.z},
                                {kHallWidth, 4.0f, 1.0f}, {0.2f, 0.4f, 0.9f, 0.15f});
    border.tag = std::string(b.tag);
    border.AddComponent<RegionTrigger>().regionSpawn = &spawning;
  }
}

// The player's side: the lean collider at the head and the tracers and impacts of shots.
void BuildPlayerParts(GameplayAnchors& anchors) {
  if (!anchors.player) return;
  GameObject& lean = GameObject::Create("leanCollider", &anchors.player->transform());
  lean.layer = kLeanLayer;
  lean.transform().localPosition = {0.0f, 0.75f, 0.0f};
  lean.AddComponent<physics::SphereCollider>().radius = 0.25f;
  lean.AddComponent<fps::LeanColliderDamage>();
  Transform* gun = anchors.mainCamera ? anchors.mainCamera->transform().Find("gun") : nullptr;
  GameObject& weaponObject = gun ? gun->gameObject() : *anchors.player;
  if (!weaponObject.GetComponent<fps::WeaponEffects>()) weaponObject.AddComponent<fps::WeaponEffects>();
}

void BuildEnemyWorld(GameplayAnchors& anchors) {
  BuildPlayerParts(anchors);
  const Templates t = BuildTemplates();
  BuildRegions(t);
  BuildSoldierSpawner({27.0f, 1.0f, -6.0f}, t);
}

const GameplayPartRegistration registration{50, "Enemies", BuildEnemyWorld};

}  // namespace
}  // namespace gz::scenes
