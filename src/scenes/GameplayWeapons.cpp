/*
 * Builds the player's weapons under the camera, and the loot, objective boxes, crosshair and
 * reload object of a level. Constant tables feed small helpers that create an object, add its
 * components and hand back the one the caller must wire up. Two registrations at the end start the
 * work: one builds the rig in the Body phase, the other fills the interiors and the HUD. A single
 * set of counters passes through both interiors, so numbered names carry on from one to the next.
 */
#include "scenes/GameplayWeapons.h"

#include <array>
#include <string>
#include <string_view>

#include "menu/BoxAnim.h"
#include "menu/LootBox.h"
#include "menu/PickUpReward.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/Grenade.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/SightsController.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Widgets.h"
#include "scenes/Clips.h"
#include "weapons/Crosshair.h"
#include "weapons/MagazineOpener.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/Reload.h"
#include "weapons/TargetFrame.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;
namespace media = platform::media;
namespace physics = platform::physics;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// How each catalogue weapon handles in the level. Upgrades bought in the menu are not applied in
// the level: these are the weapons' own values.
struct WeaponStats {
  // Key into WeaponCatalogue, not a list position. BuildWeaponRig dereferences what the catalogue
  // returns for it, so every row needs a number the catalogue knows.
  int number;
  // Also the stem of derived names: "AK47" asks for the clip "AK47_fire" and names its drop copy
  // "AK47Drop".
  std::string_view objectName;  // weapon 1 has no shop name
  int magazineSize;
  // Rounds held outside the magazine at the start. The magazine starts full as well, so the M16A4
  // begins with 30 + 120 = 150.
  int reserve;
  // Twice the starting reserve in every row, for example 120 and 240; keep it no lower than
  // reserve.
  int reserveMaximum;
  // Either the whole magazine or 1. The rows numbered 11 to 17 use 1, so they fill round by round,
  // and their reloadStepTime is the time of one such step.
  int bulletsPerReload;
  float reloadStepTime;
  float damage;
  float range;
  float fireRate;
  // Above 1 in the rows numbered 11 to 17, which are also the ones with a non-zero spread and
  // verticalWeapon set.
  int pellets;
  float spread;
  bool verticalWeapon;
  bool usesLight;
};

// Values are matched to the fields by position, so a new field belongs in the same place in every
// row. The length is fixed at 18: an extra row does not compile until it is raised, and a length
// above the row count leaves zeroed rows whose number 0 would go to the catalogue lookup. Row
// order is free, because the slot comes from the number.
constexpr std::array<WeaponStats, 18> kStats{{
    {1, "M16A4", 30, 120, 240, 30, 1.6f, 18.0f, 120.0f, 8.0f, 1, 0.0f, false, false},
    {2, "AK47", 30, 120, 240, 30, 1.7f, 24.0f, 120.0f, 8.5f, 1, 0.0f, false, false},
    {3, "FAMAS", 30, 120, 240, 30, 1.5f, 22.0f, 130.0f, 10.0f, 1, 0.0f, false, false},
    {4, "GALIL", 35, 140, 280, 35, 1.8f, 23.0f, 130.0f, 9.0f, 1, 0.0f, false, false},
    {5, "Vector", 33, 132, 264, 33, 1.3f, 20.0f, 90.0f, 14.0f, 1, 0.0f, false, false},
    {6, "RPD", 100, 200, 400, 100, 3.0f, 26.0f, 140.0f, 10.0f, 1, 0.0f, false, true},
    {7, "M4A1", 30, 150, 300, 30, 1.4f, 28.0f, 150.0f, 11.0f, 1, 0.0f, false, true},
    {11, "M1014", 8, 32, 64, 1, 0.5f, 12.0f, 40.0f, 2.0f, 6, 0.03f, true, false},
    {12, "M1014A", 8, 32, 64, 1, 0.5f, 14.0f, 42.0f, 2.0f, 6, 0.03f, true, false},
    {13, "M1014B", 8, 32, 64, 1, 0.45f, 16.0f, 45.0f, 2.2f, 6, 0.03f, true, false},
    {14, "M870", 6, 30, 60, 1, 0.6f, 20.0f, 45.0f, 1.2f, 8, 0.035f, true, false},
    {15, "M870A", 6, 30, 60, 1, 0.55f, 22.0f, 48.0f, 1.3f, 8, 0.035f, true, false},
    {16, "M870B", 7, 35, 70, 1, 0.5f, 24.0f, 50.0f, 1.4f, 8, 0.035f, true, false},
    {17, "XM1014", 9, 45, 90, 1, 0.4f, 26.0f, 55.0f, 2.5f, 8, 0.03f, true, false},
    {21, "M82A1", 10, 30, 60, 10, 2.6f, 90.0f, 400.0f, 1.2f, 1, 0.0f, false, false},
    {22, "M107", 10, 30, 60, 10, 2.6f, 110.0f, 450.0f, 1.0f, 1, 0.0f, false, false},
    {23, "AWM", 5, 25, 50, 5, 3.0f, 140.0f, 500.0f, 0.8f, 1, 0.0f, false, false},
    {24, "AWP", 10, 30, 60, 10, 3.2f, 150.0f, 500.0f, 0.8f, 1, 0.0f, false, false},
}};

// The values in which the two grenades differ; GrenadeProjectile copies them into the thrown
// object, and what they share is set in the builders.
struct GrenadeKind {
  std::string_view objectName;
  float damage;
  float radius;
  float fuse;
};
constexpr GrenadeKind kStun{"StunGrenade", 40.0f, 8.0f, 2.0f};
constexpr GrenadeKind kFrag{"FragGrenade", 200.0f, 6.0f, 3.0f};

// Held low and to the right of the view; the sights ease a raised weapon back to this height.
constexpr float kWeaponRestHeight = -0.25f;

// A mask holds one bit for each layer, so the layer index is shifted: layer 3 would give 1 << 3 =
// 8. Thrown grenades use this mask alone, while the guns also take bit 0, the default layer.
constexpr int kEnemyMask = 1 << fps::WeaponBehavior::kEnemyLayer;
// Enemies and props: world geometry stops a shot before it reaches an enemy behind it.
constexpr int kAimMask = kEnemyMask | 1;

// Position and scale are relative to the parent, so a child of a stretched object is stretched
// too. No collider is added here; callers that need contact add their own.
GameObject& Part(std::string_view name, engine::Transform* parent, media::PrimitiveShape shape, Color color,
                 Vector3 localPosition, Vector3 scale) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = localPosition;
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return g;
}

// A weapon object of the list: hidden until selected.
fps::WeaponBehavior& WeaponObject(std::string_view name, engine::Transform& gun, Color color) {
  GameObject& g = Part(name, &gun, media::PrimitiveShape::Cube, color,
                       Vector3(0.25f, kWeaponRestHeight, 0.5f), Vector3(0.08f, 0.12f, 0.6f));
  g.AddComponent<media::Animator>();
  g.AddComponent<media::AudioSource>();
  auto& w = g.AddComponent<fps::WeaponBehavior>();
  w.owned = true;
  // The weapon's own scale applies to the flash: 0.6 inside 0.08 by 0.12 by 0.6 comes to about
  // 0.05 by 0.07 by 0.36, set 0.55 * 0.6 = 0.33 ahead of the weapon's centre.
  GameObject& flash = Part("muzzleFlash", &g.transform(), media::PrimitiveShape::Sphere,
                           Color{1.0f, 0.8f, 0.2f, 1.0f}, Vector3(0.0f, 0.0f, 0.55f), Vector3(0.6f));
  flash.SetActive(false);
  w.muzzleFlash = &flash;
  w.fireSound = &media::AudioClip::Get(std::string(name) + "_fire");
  g.SetActive(false);
  return w;
}

// The copy a drop throws into the level: a loose weapon with a body of its own.
GameObject& DropTemplate(std::string_view name, engine::Transform& holder, Color color) {
  // The template stays active itself and is hidden only by its inactive holder, so a copy placed
  // outside the holder shows without being switched on.
  GameObject& g = Part(std::string(name) + "Drop", &holder, media::PrimitiveShape::Cube, color, Vector3(0.0f),
                       Vector3(0.08f, 0.12f, 0.6f));
  g.AddComponent<physics::BoxCollider>();
  g.AddComponent<physics::Rigidbody>();
  return g;
}

// Builds the object that flies, apart from the one held in the hand. Like the drop copies it
// relies on the inactive holder to stay hidden, and to keep its fuse from running before a copy is
// thrown.
GameObject& GrenadeProjectile(const GrenadeKind& kind, engine::Transform& holder) {
  GameObject& g = Part(std::string(kind.objectName) + "Thrown", &holder, media::PrimitiveShape::Sphere,
                       Color{0.2f, 0.35f, 0.2f, 1.0f}, Vector3(0.0f), Vector3(0.12f));
  g.AddComponent<physics::SphereCollider>();
  g.AddComponent<physics::Rigidbody>();
  auto& grenade = g.AddComponent<fps::Grenade>();
  grenade.damage = kind.damage;
  grenade.radius = kind.radius;
  grenade.fuse = kind.fuse;
  grenade.layerMask = kEnemyMask;
  // The burst sits on a child of the grenade, so each copy of the template brings its own. It is
  // set up here but not played.
  auto& burst = GameObject::Create("explosion", &g.transform()).AddComponent<media::ParticleSystem>();
  burst.emissionRate = 60.0f;
  grenade.explosion = &burst;
  return g;
}

// Makes two objects: the one in the hand, under the gun, and the projectile template, under the
// holder. The first points to the second.
fps::WeaponBehavior& GrenadeWeapon(const GrenadeKind& kind, engine::Transform& gun,
                                   engine::Transform& holder) {
  auto& w = WeaponObject(kind.objectName, gun, Color{0.25f, 0.4f, 0.25f, 1.0f});
  // Replaces the long gun shape that WeaponObject gives with a small cube; the muzzle flash
  // shrinks along with it.
  w.transform().localScale = Vector3(0.1f);
  w.magazineSize = 1;
  w.magazineBullets = 1;
  // Grenades in the level are counted by the level's own "gernade" balance; the hand never runs dry.
  w.reserveBullets = 99;
  w.reserveMaximum = 99;
  w.bulletsPerReload = 1;
  // Grenades sit in the same list as the guns, so these three flags mark them as exempt from
  // cycling, dropping and the weapon total.
  w.cycleEligible = false;
  w.droppable = false;
  w.countedInTotal = false;
  w.projectileTemplate = &GrenadeProjectile(kind, holder);
  return w;
}

// Adds a visible cone, a spot light and a point light as children, so they are hidden whenever the
// weapon is. The weapon keeps a pointer to each.
void AddLight(fps::WeaponBehavior& w) {
  w.usesLight = true;
  GameObject& cone =
      Part("lightCone", &w.transform(), media::PrimitiveShape::Cylinder, Color{1.0f, 1.0f, 0.8f, 0.3f},
           Vector3(0.0f, 0.0f, 1.0f), Vector3(0.3f, 0.8f, 0.3f));
  // Part adds a MeshRenderer to everything it makes, so this lookup finds one.
  w.lightCone = cone.GetComponent<media::MeshRenderer>();
  GameObject& spot = GameObject::Create("spotLight", &w.transform());
  auto& spotLight = spot.AddComponent<media::Light>();
  spotLight.type = media::LightType::Spot;
  spotLight.range = 25.0f;
  w.spotLight = &spotLight;
  GameObject& point = GameObject::Create("pointLight", &w.transform());
  auto& pointLight = point.AddComponent<media::Light>();
  pointLight.range = 3.0f;
  w.pointLight = &pointLight;
}
}  // namespace

// Fills weaponOrder with the empty hand at slot 0, the table's weapons at their catalogue slots
// and the grenades at their two fixed slots. Each of these objects starts inactive; selecting one
// is left to PlayerWeapons.
PlayerWeapons& BuildWeaponRig(GameObject& camera, GameObject& player) {
  GameObject& gun = GameObject::Create("gun", &camera.transform());
  gun.tag = "gun";
  gun.AddComponent<media::AudioSource>();
  gun.AddComponent<media::AudioSource>();  // the second source: weapon loops paused with the game
  auto& weapons = gun.AddComponent<PlayerWeapons>();
  weapons.changesnd = &media::AudioClip::Get("changesnd");

  // Templates of the drop copies and thrown grenades: never shown themselves.
  GameObject& templates = GameObject::Create("WeaponTemplates");
  templates.SetActive(false);

  auto& empty = WeaponObject("EmptyHand", gun.transform(), Color{0.9f, 0.75f, 0.6f, 1.0f});
  empty.canFire = false;
  // One notional round keeps the rig from asking to cycle away from the empty hand.
  empty.magazineSize = 1;
  empty.magazineBullets = 1;
  empty.reserveBullets = 0;
  empty.reserveMaximum = 0;
  empty.droppable = false;
  empty.countedInTotal = false;
  // The list gets its full length before anything is stored by index. A slot that nothing below
  // fills stays null.
  weapons.weaponOrder.assign(static_cast<std::size_t>(kWeaponListSize), nullptr);
  weapons.weaponOrder[0] = &empty.gameObject();

  for (const WeaponStats& s : kStats) {
    const auto* row = WeaponCatalogue::Find(s.number);
    // Rifles are dark grey, shotguns brown, and any other class takes the last colour. The drop
    // copy gets the same colour, so a dropped weapon looks like the held one.
    const Color color = row->weaponClass == WeaponClass::AssaultRifle ? Color{0.2f, 0.2f, 0.22f, 1.0f}
                        : row->weaponClass == WeaponClass::Shotgun    ? Color{0.35f, 0.25f, 0.15f, 1.0f}
                                                                      : Color{0.3f, 0.33f, 0.25f, 1.0f};
    auto& w = WeaponObject(s.objectName, gun.transform(), color);
    w.magazineSize = s.magazineSize;
    w.magazineBullets = s.magazineSize;
    w.reserveBullets = s.reserve;
    w.reserveMaximum = s.reserveMaximum;
    w.bulletsPerReload = s.bulletsPerReload;
    w.reloadStepTime = s.reloadStepTime;
    w.damage = s.damage;
    w.range = s.range;
    w.fireRate = s.fireRate;
    w.pellets = s.pellets;
    w.spread = s.spread;
    w.verticalWeapon = s.verticalWeapon;
    // Without layer 0 in the mask, walls and props would not count for the shot.
    w.layerMask = kAimMask;
    if (s.usesLight) AddLight(w);
    w.dropTemplate = &DropTemplate(s.objectName, templates.transform(), color);
    // The slot is neither the row position nor the weapon number: numbers skip 8 to 10 and 18 to
    // 20 and run up to 24. It must lie below kWeaponListSize, since indexing does not check.
    weapons.weaponOrder[static_cast<std::size_t>(*WeaponCatalogue::LevelSlot(s.number))] = &w.gameObject();
  }

  auto& stun = GrenadeWeapon(kStun, gun.transform(), templates.transform());
  auto& frag = GrenadeWeapon(kFrag, gun.transform(), templates.transform());
  // The same two objects go into the list and into grenadeOrder, so a change to one is seen
  // through both.
  weapons.weaponOrder[kStunGrenadeSlot] = &stun.gameObject();
  weapons.weaponOrder[kFragGrenadeSlot] = &frag.gameObject();
  // Kind 0 is the one every level carries, so the first off-hand throw has a grenade to throw.
  weapons.grenadeOrder = {&frag.gameObject(), &stun.gameObject()};

  // Components already on the player or camera are reused, so there is no second copy; restHeight
  // and playerObj are set either way.
  if (!player.GetComponent<fps::PlayerBody>()) player.AddComponent<fps::PlayerBody>();
  auto* sights = player.GetComponent<fps::SightsController>();
  if (!sights) sights = &player.AddComponent<fps::SightsController>();
  // Must equal the height at which WeaponObject places the weapons, or the sights would ease them
  // to a different one.
  sights->restHeight = kWeaponRestHeight;
  auto* cc = camera.GetComponent<fps::CameraController>();
  if (!cc) cc = &camera.AddComponent<fps::CameraController>();
  cc->playerObj = &player;
  if (!camera.GetComponent<media::Animator>()) camera.AddComponent<media::Animator>();
  return weapons;
}

namespace {
// Uses the counter's present value and then raises it: with 1 it returns "LootBox1" and leaves 2
// for the next call.
std::string Numbered(std::string_view name, int& counter) {
  return std::string(name) + std::to_string(counter++);
}

// A box the player walks into: a trigger volume with a kinematic body, so trigger callbacks reach it.
GameObject& TriggerBox(const std::string& name, engine::Transform& parent, Vector3 position, Color color) {
  GameObject& g = Part(name, &parent, media::PrimitiveShape::Cube, color, position, Vector3(0.8f));
  g.AddComponent<physics::BoxCollider>().isTrigger = true;
  g.AddComponent<physics::Rigidbody>().isKinematic = true;
  return g;
}

// The box component is wired last, once its animator, sound, particles and items exist. The
// opening clip takes its length from LootBox::kLootDelay, so the two stay in step when that
// constant changes.
void AddLootBox(engine::Transform& parent, LootBox::LootType type, Vector3 position, LootNumbers& n) {
  GameObject& g =
      TriggerBox(Numbered("LootBox", n.lootBox), parent, position, Color{0.45f, 0.35f, 0.2f, 1.0f});
  auto& animator = g.AddComponent<media::Animator>();
  auto& audio = g.AddComponent<media::AudioSource>();
  GameObject& particles = Part("particles", &g.transform(), media::PrimitiveShape::Sphere,
                               Color{1.0f, 0.9f, 0.4f, 0.5f}, Vector3(0.0f, 0.6f, 0.0f), Vector3(0.6f));
  particles.AddComponent<media::ParticleSystem>();
  particles.SetActive(false);
  // Indexed by the numeric value of LootType, so the order and length must follow the enum; a
  // fourth type would read past the end.
  constexpr Color kItemColors[] = {
      {0.9f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.7f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}};
  GameObject& items = Part("items", &g.transform(), media::PrimitiveShape::Cube,
                           kItemColors[static_cast<int>(type)], Vector3(0.0f, 0.3f, 0.0f), Vector3(0.5f));
  // Opening, the loot rises out of the box and turns.
  clips::Clip(g, "Open", "state", true, {0.0f, 0.6f, 0.0f}, LootBox::kLootDelay, "items").rotation = {
      0.0f, 180.0f, 0.0f};
  auto& box = g.AddComponent<LootBox>();
  box.lootType = type;
  box.lootAnimations = &animator;
  box.particles = &particles;
  box.items = &items;
  box.B_collider = g.GetComponent<physics::BoxCollider>();
  box.mainAudio = &audio;
  box.pickUpSound = &media::AudioClip::Get("pickUpSound");
}

// The kind is stored as the object's tag. Unlike the loot boxes, the collider is solid, so
// touching it is a collision and not a trigger entry.
void AddPickUp(engine::Transform& parent, std::string_view kind, Vector3 position, LootNumbers& n) {
  GameObject& g = Part(Numbered("PickUpReward", n.pickUp), &parent, media::PrimitiveShape::Cylinder,
                       Color{0.3f, 0.7f, 0.9f, 1.0f}, position, Vector3(0.4f));
  g.tag = std::string(kind);
  g.AddComponent<physics::BoxCollider>();
  g.AddComponent<physics::Rigidbody>().isKinematic = true;
  g.AddComponent<media::AudioSource>();
  g.AddComponent<PickUpReward>().pickUpSound = &media::AudioClip::Get("pickUpSound");
}

// The objective boxes of one interior, each revealing the next and a door: two objectives, then
// the "final" box that clears the level.
void AddObjectiveChain(engine::Transform& parent, Vector3 start, LootNumbers& n) {
  // For a start at x = -6 the boxes stand at -6, 0 and 6, and their doors 3 further along x, at
  // -3, 3 and 9.
  constexpr int kBoxes = 3;
  std::array<BoxAnim*, kBoxes> boxes{};
  for (int i = 0; i < kBoxes; ++i) {
    const bool last = i == kBoxes - 1;
    // The last box takes the fixed name and no number, so each chain uses up two box numbers but
    // three door numbers.
    const std::string name = last ? std::string(BoxAnim::kFinalName) : Numbered("BoxAnim", n.boxAnim);
    GameObject& g = TriggerBox(name, parent, start + Vector3(6.0f * static_cast<float>(i), 0.0f, 0.0f),
                               Color{0.6f, 0.1f, 0.1f, 1.0f});
    auto& animator = g.AddComponent<media::Animator>();
    animator.SetEnabled(false);  // plays once the player arrives
    // Its lid lifts and turns over the two seconds before the box goes.
    Part("lid", &g.transform(), media::PrimitiveShape::Cube, Color{0.85f, 0.75f, 0.2f, 1.0f},
         Vector3(0.0f, 0.55f, 0.0f), Vector3(1.05f, 0.1f, 1.05f));
    clips::Clip(g, "Reveal", "", true, {0.0f, 0.8f, 0.0f}, 2.0f, "lid").rotation = {0.0f, 90.0f, 0.0f};
    auto& box = g.AddComponent<BoxAnim>();
    box.boxAnim = &animator;
    GameObject& door =
        Part(Numbered("door", n.door), &parent, media::PrimitiveShape::Cube, Color{0.4f, 0.4f, 0.45f, 1.0f},
             start + Vector3(6.0f * static_cast<float>(i) + 3.0f, 1.0f, 2.0f), Vector3(1.2f, 2.0f, 0.1f));
    door.AddComponent<physics::BoxCollider>();
    // The door is a solid obstacle once shown, so it stays inactive until its box reveals it.
    door.SetActive(false);
    box.door = &door;
    // Only the first box is there from the start; the others wait for the box before them.
    if (i > 0) g.SetActive(false);
    boxes[static_cast<std::size_t>(i)] = &box;
  }
  // Linking needs a second pass, because the next box does not exist while one is being built. It
  // sets 0 to 1 and 1 to 2, and leaves the last box's nextBomb unset.
  for (int i = 0; i + 1 < kBoxes; ++i)
    boxes[static_cast<std::size_t>(i)]->nextBomb = &boxes[static_cast<std::size_t>(i) + 1]->gameObject();
}

// The number given is the interior's variant, so the crates are MagazineOpener1 and
// MagazineOpener2 without a counter.
void AddSupplyCrate(engine::Transform& parent, Vector3 position, int number) {
  GameObject& g =
      TriggerBox("MagazineOpener" + std::to_string(number), parent, position, Color{0.3f, 0.4f, 0.25f, 1.0f});
  auto& animator = g.AddComponent<media::Animator>();
  g.AddComponent<MagazineOpener>().lootAnimations = &animator;
  // Its lid swings up while the player stands by it, and shuts behind them.
  Part("lid", &g.transform(), media::PrimitiveShape::Cube, Color{0.4f, 0.5f, 0.3f, 1.0f},
       Vector3(0.0f, 0.55f, 0.0f), Vector3(1.05f, 0.1f, 1.05f));
  // Open and Close answer to opposite values of the same "state" flag and last equally long.
  clips::Clip(g, "Open", "state", true, {0.0f, 0.35f, 0.45f}, 0.5f, "lid").rotation = {-70.0f, 0.0f, 0.0f};
  clips::Clip(g, "Close", "state", false, Vector3(0.0f), 0.5f, "lid");
}
}  // namespace

// A variant of 1 keeps the x positions and any other value flips their sign: the health box is at
// x = 4 or x = -4. The counters are changed in place for the next interior.
void BuildLoot(GameObject& interior, int variant, LootNumbers& numbers) {
  engine::Transform& t = interior.transform();
  const float side = variant == 1 ? 1.0f : -1.0f;  // the two interiors mirror each other
  AddLootBox(t, LootBox::LootType::health, Vector3(4.0f * side, 0.4f, 6.0f), numbers);
  AddLootBox(t, LootBox::LootType::bullets, Vector3(-4.0f * side, 0.4f, 10.0f), numbers);
  AddLootBox(t, LootBox::LootType::cash, Vector3(6.0f * side, 0.4f, 16.0f), numbers);
  AddPickUp(t, "Health", Vector3(-2.0f * side, 0.2f, 20.0f), numbers);
  AddPickUp(t, "Bullets", Vector3(2.0f * side, 0.2f, 24.0f), numbers);
  AddPickUp(t, "Cash", Vector3(0.0f, 0.2f, 28.0f), numbers);
  AddObjectiveChain(t, Vector3(-6.0f * side, 0.4f, 34.0f), numbers);
  AddSupplyCrate(t, Vector3(8.0f * side, 0.4f, 12.0f), variant);
}

void BuildCrosshair(GameObject& hud) {
  GameObject& cross = GameObject::Create("Crosshair", &hud.transform());
  auto& rect = cross.AddComponent<platform::ui::RectTransform>();
  rect.sizeDelta = {32.0f, 32.0f};
  auto& image = cross.AddComponent<platform::ui::Image>();
  image.sprite = "crosshair";
  // The image is on the same object, so the pointer lasts as long as the crosshair does.
  cross.AddComponent<Crosshair>().crosshairTexture = &image;
}

namespace {
void BuildHudPieces(GameObject& hud) {
  BuildCrosshair(hud);
  GameObject::Create("Reload", &hud.transform()).AddComponent<Reload>();
}

// Both the camera and the player must exist, or no rig is built.
const GameplayPartRegistration weaponRigPart{50, "weapon rig",
                                             [](GameplayAnchors& a) {
                                               if (a.mainCamera && a.player)
                                                 BuildWeaponRig(*a.mainCamera, *a.player);
                                             },
                                             GameplayPhase::Body};

const GameplayPartRegistration weaponsPart{
    50, "weapons", [](GameplayAnchors& a) {
      // Shared by both interiors: each uses three loot box numbers, so the second interior's start
      // three higher and no name repeats.
      LootNumbers numbers;
      if (a.interior1) BuildLoot(*a.interior1, 1, numbers);
      if (a.interior2) BuildLoot(*a.interior2, 2, numbers);
      if (a.hud) BuildHudPieces(*a.hud);
      // Created outside any anchor, so it exists even in a scene without interiors or a HUD.
      GameObject::Create("TargetFrame").AddComponent<TargetFrame>().rate = 60;
    }};
}  // namespace

}  // namespace gz::scenes
