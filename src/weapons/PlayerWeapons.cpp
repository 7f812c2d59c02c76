/*
 * Runs the player's weapon rig. Start finds the components it works with, sets which slots are
 * carried and selects the first weapon; after that Update turns flags and input into selections,
 * drops, refills and grenade throws. Changes of the weapon in hand go through SelectRoutine, which
 * lowers the old weapon, waits and raises the new one. RaiseChosen sets currentWeapon, so during
 * the wait it still names the old slot. The grenade flags link HandleInput, Update and MaySelect,
 * and their order of change decides whether a selection is accepted.
 */
#include "weapons/PlayerWeapons.h"

#include <string>

#include "level/GamePlay_Controller.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/SightsController.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "progress/PrefKeys.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::Time;

// Counted from switchTime. With a lowering wait of 0.2 s, input stays blocked for about 0.67 s
// after the new weapon is up.
constexpr float kSwitchDuration = 0.87f;
constexpr float kSprintSwitchDuration = 0.44f;
// Longer than kGrenadeShowTime: the old weapon starts to return after 1 s, while displayingGrenade
// stays up until 2 s and so holds off the next grenade and mutes both switches.
constexpr float kGrenadeDisplayDuration = 2.0f;
constexpr float kGrenadeShowTime = 1.0f;
constexpr float kInputDelay = 2.0f;        // after the level loads: no input, selections complete at once
constexpr float kChangeSoundDelay = 1.0f;  // after the level loads: no change sound
constexpr float kLowerWait = 0.2f;
constexpr float kReloadLowerWait = 1.2f;
// How far the sights controller is told to offset the weapon while it is lowered; RaiseChosen sets
// the offset back to 0.
constexpr float kSwitchOffset = -0.4f;
constexpr float kVerticalSwitchOffset = -1.2f;
constexpr float kRaiseDrop = 0.3f;
constexpr float kDropAhead = 0.25f;
constexpr float kDropBelow = 0.25f;
constexpr float kDropSpin = 7.0f;

// Accepts null and may return null, so callers can chain it with Trigger without tests of their
// own.
media::Animator* AnimatorOf(const engine::GameObject* object) {
  return object ? object->GetComponent<media::Animator>() : nullptr;
}

void Trigger(media::Animator* animator, std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

// Rounds in the reserve count as well: an empty magazine alone does not make a weapon spent.
bool HasAmmo(const fps::WeaponBehavior& w) {
  return w.magazineBullets > 0 || w.reserveBullets > 0;
}

// Does nothing if the object is gone or has no renderer.
void SetRendererEnabled(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (auto* g = object.Get())
    if (auto* r = g->GetComponent<media::Renderer>()) r->SetEnabled(enabled);
}
}  // namespace

// Returns the first slot holding this object, or -1. The null test matters: without it a null
// object would match an empty slot.
int PlayerWeapons::SlotOf(const engine::GameObject* object) const {
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (object && weaponOrder[i].Get() == object) return static_cast<int>(i);
  return -1;
}

// Without a player controller the player counts as healthy at 100, so the death branches, which
// test for less than 1, stay out of the way.
float PlayerWeapons::HitPoints() const {
  const auto* player = playerController.Get();
  return player ? player->hitPoints : 100.0f;
}

// Keeps the camera found last for as long as it is active in the hierarchy. The result can be
// null, and callers have to test it.
engine::GameObject* PlayerWeapons::MainCamera() {
  if (engine::GameObject* cam = mainCamera.Get(); cam && cam->activeInHierarchy()) return cam;
  // Looked up again only while it is missing: finding by tag walks the scene.
  engine::GameObject* found = nullptr;
  if (auto* cam = media::Camera::main())
    found = &cam->gameObject();
  else
    found = engine::GameObject::FindWithTag("MainCamera");
  // A failed search is stored too, so the next call searches again.
  mainCamera = found;
  return found;
}

// Index 1 in the list Start builds from the rig's own audio sources; null when there are fewer
// than two.
media::AudioSource* PlayerWeapons::SecondAudio() const {
  return audioSources.size() > 1 ? audioSources[1].Get() : nullptr;
}

// ---------------------------------------------------------------- start

void PlayerWeapons::Start() {
  // The first living rig registers itself; a later one leaves that registration alone.
  if (!m_Instance.Get()) m_Instance = engine::Ref<PlayerWeapons>(this);

  primaryWeapon = engine::PlayerPrefs::GetInt(keys::kPrimaryWeapon);
  secondaryWeapon = engine::PlayerPrefs::GetInt(keys::kSecondaryWeapon);
  const int listSize = static_cast<int>(weaponOrder.size());
  // Overwrites the firstWeapon set in the scene: the level opens with the stored primary.
  PrimaryIndex = firstWeapon = WeaponCatalogue::LevelPrimarySlot(primaryWeapon, listSize);
  SecondaryIndex = WeaponCatalogue::LevelSecondarySlot(secondaryWeapon, listSize);
  engine::Log::Info("PrimaryIndex: " + std::to_string(PrimaryIndex) +
                    " SecondaryIndex: " + std::to_string(SecondaryIndex));

  std::vector<engine::Ref<fps::WeaponBehavior>> bySlot;
  // An empty entry still adds a null, so that position i here stays the same slot as position i in
  // weaponOrder.
  for (const auto& object : weaponOrder) {
    auto* g = object.Get();
    bySlot.emplace_back(g ? g->GetComponent<fps::WeaponBehavior>() : nullptr);
  }
  // Has to come before CarryOnly, which works on the slots assigned here.
  slots.Assign(std::move(bySlot));

  // The level carries the empty hand, the stored primary and secondary, and the last slot.
  slots.CarryOnly(PrimaryIndex, SecondaryIndex);

  // The camera controller's player reference is preferred; the search by tag below runs when that
  // gave nothing.
  if (engine::GameObject* cam = MainCamera()) {
    cameraController = cam->GetComponent<fps::CameraController>();
    if (auto* cc = cameraController.Get()) playerObj = cc->playerObj;
  }
  if (!playerObj) playerObj = engine::GameObject::FindWithTag("Player");
  if (engine::GameObject* player = playerObj.Get()) {
    input = player->GetComponent<fps::InputBridge>();
    playerBody = player->GetComponent<fps::PlayerBody>();
    playerController = player->GetComponent<fps::PlayerController>();
    sightsController = player->GetComponent<fps::SightsController>();
    // A source of its own for the change sound, fully 2D through the zero blend, so its volume
    // does not depend on distance.
    auto& source = player->AddComponent<media::AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    changeAudio = &source;
  }
  // A handler set in the scene is kept; otherwise the player's own input bridge also receives the
  // requests Update makes.
  if (!inputHandler) inputHandler = input;
  // A scene that names no refill weapons refills the two the level carries.
  if (!primaryWeaponRefill && PrimaryIndex != 0) primaryWeaponRefill = WeaponAt(PrimaryIndex);
  // Slot 0 is the empty hand, which is why the primary above is left unset at index 0.
  if (!secondaryWeaponRefill) secondaryWeaponRefill = WeaponAt(SecondaryIndex);
  currentWeaponBehavior = WeaponAt(firstWeapon);
  backupWeaponBehavior = WeaponAt(backupWeapon);
  weaponBehaviors.clear();
  for (auto* w : GetComponentsInChildren<fps::WeaponBehavior>(true)) weaponBehaviors.emplace_back(w);
  audioSources.clear();
  for (auto* a : gameObject().GetComponents<media::AudioSource>()) audioSources.emplace_back(a);

  for (auto& ref : weaponBehaviors) {
    if (auto* w = ref.Get()) {
      // A weapon under the rig that weaponOrder does not list gets slot -1.
      w->slot = SlotOf(&w->gameObject());
      w->weaponRig = engine::Ref<engine::Component>(this);
    }
  }
  // The camera controller gets the same back reference as the weapons, stored as a plain
  // component.
  if (auto* cc = cameraController.Get()) cc->weaponRig = engine::Ref<engine::Component>(this);
  currentGrenade = 0;
  if (!grenadeOrder.empty()) {
    // An empty first entry leaves grenadeBehavior null and grenadeWeapon at -1. GrenadeMayStart
    // then refuses a throw.
    auto* g = grenadeOrder[0].Get();
    grenadeBehavior = g ? g->GetComponent<fps::WeaponBehavior>() : nullptr;
    grenadeWeapon = SlotOf(g);
  }

  const fps::WeaponBehavior* first = WeaponAt(firstWeapon);
  // Falls back to the empty hand when the first weapon is not carried. Within kInputDelay of the
  // level load this selection runs through without a wait.
  StartCoroutine(SelectWeapon(first && first->owned ? firstWeapon : 0));

  // The backup cannot be dropped by key and is marked as uncounted before the total is taken, so a
  // total of 0 can mean that just the backup is left.
  if (auto* backup = backupWeaponBehavior.Get()) {
    backup->droppable = false;
    backup->countedInTotal = false;
  }
  UpdateTotalWeapons();
}

// ---------------------------------------------------------------- per frame

void PlayerWeapons::Update() {
  // One-shot flags are handled first, then input, then the timers. Without an input bridge the
  // rest still runs.
  fps::InputBridge* in = input.Get();
  // Repeated each frame while the spent weapon is in hand; the switch itself is left to whoever
  // reads the request.
  if (const auto* w = WeaponAt(currentWeapon); w && !HasAmmo(*w))
    if (auto* handler = inputHandler.Get()) handler->selectNextRequest = true;

  if (refillMagazine) RefillMagazines();

  // Puts the weapon and camera animations back to idle once per raised flag. Missing animators or
  // controllers are skipped, and the flag is lowered all the same.
  if (cameraToggleState) {
    if (auto* w = WeaponAt(currentWeapon)) {
      auto* animator = AnimatorOf(&w->gameObject());
      Trigger(animator, "IdleForward");
      w->targetGunAngles = engine::Vector3(0.0f);
      // Weapons that load at most one round at a time get an extra reset; the empty hand in slot 0
      // is left out.
      if (w->bulletsPerReload <= 1 && currentWeapon != 0) Trigger(animator, "Neutral");
    }
    if (auto* cc = cameraController.Get()) cc->animatedAngles = engine::Vector3(0.0f);
    if (auto* camAnimator = AnimatorOf(MainCamera())) {
      camAnimator->speed = 1.0f;
      camAnimator->SetTrigger("CamIdle");
    }
    cameraToggleState = false;
  }

  if (grenadeThrownState) {
    // The pull ends before the return starts: a selection refuses to run while a pull is on.
    pullGrenadeState = false;
    grenadeThrownState = false;
    // Goes back to the weapon held before the throw. The last argument marks the end of the throw,
    // which shortens the input block in RaiseChosen.
    StartCoroutine(SelectWeapon(prevWepToGrenIndex, false, true));
    // Lowered after the return has been started, as LowerCurrent uses this flag to leave out the
    // change sound.
    offhandThrowActive = false;
  }

  // HandleInput dereferences the input bridge without a test, so this guard is its precondition.
  if (in) HandleInput();

  const float now = Time::time();
  // Computed after HandleInput, which therefore sees the value of the frame before. With
  // switchTime at 10.0 input is refused until 10.87.
  switching = now < switchTime + kSwitchDuration;
  if (now > grenDisplayTime + kGrenadeDisplayDuration) displayingGrenade = false;
  sprintSwitching = now < sprintSwitchTime + kSprintSwitchDuration;

  // Game time standing still pauses the second source. audioPaused remembers that it was playing,
  // so a source that was silent before the pause is not resumed.
  if (auto* second = SecondAudio()) {
    if (Time::timeScale() > 0.0f) {
      if (audioPaused) {
        second->UnPause();
        audioPaused = false;
      }
    } else if (second->isPlaying()) {
      second->Pause();
      audioPaused = true;
    }
  }
}

// Lowers its own request first, so one raise gives one refill.
void PlayerWeapons::RefillMagazines() {
  refillMagazine = false;
  auto add = [](fps::WeaponBehavior* w) {
    if (!w) return;
    // Integer division: a magazine of 30 adds 10 to both the reserve and its maximum, one of 8
    // adds 2, and one of 1 or 2 adds nothing. Raising both by the same amount keeps the reserve
    // within its maximum if it was so before.
    const int third = w->magazineSize / 3;
    w->reserveMaximum += third;
    w->reserveBullets += third;
  };
  add(primaryWeaponRefill.Get());
  add(secondaryWeaponRefill.Get());
  const auto* primary = primaryWeaponRefill.Get();
  // Tested after the additions. A primary with a maximum of 1 and a magazine below 3 gains 0,
  // still reads 1 here and so keeps the support weapon from being refilled. With no primary the
  // support weapon is refilled.
  if (!primary || primary->reserveMaximum != 1) add(supportWeaponRefill.Get());
}

// Handles grenades first, then drops, death, cycling and direct selection. Several branches can
// act in one frame, so the weapon in hand is looked up again between them.
void PlayerWeapons::HandleInput() {
  fps::InputBridge& in = *input.Get();
  const fps::PlayerBody* body = playerBody.Get();
  const fps::CameraController* cam = cameraController.Get();
  const bool rotating = cam && cam->rotating;
  fps::WeaponBehavior* current = WeaponAt(currentWeapon);

  if (!TakesInput()) return;
  // A firing weapon blocks the rest while the player lives. Below 1 hit point the method goes on,
  // so that death in the middle of a burst still drops the weapon.
  if (current && current->firing && HitPoints() >= 1.0f) return;

  // Steps to the next kind and wraps at the end. With two kinds, a press at 0 moves to 1 and the
  // next press back to 0. If the one following kind is not ready the choice stays; kinds beyond it
  // are not tried.
  if (in.grenadeSelectPressed && !displayingGrenade) {
    const int kinds = static_cast<int>(grenadeOrder.size());
    if (currentGrenade + 1 < kinds) {
      if (GrenadeReady(currentGrenade + 1)) ++currentGrenade;
    } else if (GrenadeReady(0)) {
      currentGrenade = 0;
    }
    // Asked again because the choice may have stayed on a kind that is used up. A yes also proves
    // the object and its weapon component exist, which the lines below rely on.
    if (GrenadeReady(currentGrenade)) {
      auto* object = grenadeOrder[static_cast<std::size_t>(currentGrenade)].Get();
      grenadeWeapon = SlotOf(object);
      grenadeBehavior = object->GetComponent<fps::WeaponBehavior>();
      // Saved before the selection can change currentWeapon; DisplayGrenadeSwitch returns to this
      // slot.
      prevWepToGrenIndex = currentWeapon;
      // Raised before the selection starts, which keeps the change sound out and holds off a throw
      // during the display.
      displayingGrenade = true;
      grenDisplayTime = Time::time();
      // Passed as an offhand throw, so that MaySelect accepts a grenade that is not eligible for
      // cycling.
      StartCoroutine(SelectWeapon(grenadeWeapon, true, false));
      StartCoroutine(DisplayGrenadeSwitch());
    }
  }

  if ((in.grenadeHeld || in.throwGrenadePressed) && GrenadeMayStart()) {
    if (current) current->CancelPullOut();
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    StartCoroutine(SelectWeapon(grenadeWeapon, true, false));
    // Raised after the selection has been started, because MaySelect refuses any selection during
    // a pull, the grenade's own included.
    pullGrenadeState = true;
    grenadeThrownState = false;
  }

  // Grenades are already dealt with at this point; dropping, the death drop and weapon changes
  // wait until the sprint switch is over.
  if (sprintSwitching) return;

  const bool sprinting = body && body->sprinting;
  current = WeaponAt(currentWeapon);
  // By key, neither the empty hand nor a weapon marked dropDuplicates can be dropped, and not
  // during a grenade pull or a sprint.
  if ((in.dropPressed || in.padDown) && currentWeapon != 0 && !pullGrenadeState && !sprinting && current &&
      current->droppable && !current->dropDuplicates)
    DropWeapon(currentWeapon);

  current = WeaponAt(currentWeapon);
  // Runs once per death, guarded by deadDropped, and goes past the limits of the key drop above.
  if (HitPoints() < 1.0f && !deadDropped) {
    if (current) {
      current->droppable = true;
      SetRendererEnabled(current->muzzleFlash, false);
    }
    deadDropped = true;
    DropWeapon(currentWeapon);
  }

  // Camera rotation takes over the mouse wheel; the buttons and the pad still cycle.
  const bool previous = (in.wheelDown && !rotating) || in.previousPressed || in.padLeft;
  // dropWeapon stays up until a selection starts, so after a drop with other weapons left the next
  // one comes up without a key press.
  const bool next =
      (in.wheelUp && !rotating) || in.nextPressed || in.padRight || (dropWeapon && totalWeapons > 0);
  if (previous) CycleWeapon(false);
  if (next) CycleWeapon(true);

  // Holster wins over the number keys, and of several numbers the lowest wins. Key 1 reads
  // numberPressed[0] and selects slot 1; keys above the last slot are ignored.
  int selected = -1;
  if (in.holsterPressed) {
    selected = 0;
  } else {
    for (int key = 1; key <= static_cast<int>(in.numberPressed.size()); ++key) {
      if (in.numberPressed[static_cast<std::size_t>(key - 1)] && key <= LastSlot()) {
        selected = key;
        break;
      }
    }
  }
  // Choosing the slot already in hand does nothing instead of replaying the switch.
  if (selected >= 0 && selected != currentWeapon) StartCoroutine(SelectWeapon(selected));
}

void PlayerWeapons::CycleWeapon(bool forward) {
  // After a drop, next moves on to another carried weapon rather than back to the backup.
  const int found =
      forward ? slots.Next(currentWeapon, dropWeapon ? backupWeapon : -1) : slots.Previous(currentWeapon);
  // A negative slot means there is nothing to move to, and the weapon in hand stays.
  if (found >= 0) StartCoroutine(SelectWeapon(found));
}

// The common gate for weapon input: closed without an input bridge, for the first 2 s of a level,
// while time stands still, during a switch or camera toggle, and while an object is carried.
bool PlayerWeapons::TakesInput() const {
  const fps::InputBridge* in = input.Get();
  const fps::PlayerBody* body = playerBody.Get();
  if (!in || Time::timeSinceLevelLoad() <= kInputDelay || Time::timeScale() <= 0.0f) return false;
  // Refuses just one combination, sprinting while off the ground; a jump without a sprint still
  // allows input.
  if (body && !(body->onGround || !body->sprinting)) return false;
  if (switching || in->cameraToggleHeld) return false;
  return !(body && body->holdingObject);
}

// A throw needs a grenade with rounds left that is not already in hand, and no display, pull or
// camera rotation going on.
bool PlayerWeapons::GrenadeMayStart() const {
  const fps::CameraController* cam = cameraController.Get();
  const fps::WeaponBehavior* grenade = grenadeBehavior.Get();
  return currentWeapon != grenadeWeapon && grenade && HasAmmo(*grenade) && !displayingGrenade &&
         !pullGrenadeState && !(cam && cam->rotating);
}

// Joins the two gates HandleInput uses for a throw. HandleInput also refuses while a living player
// is firing, which is not part of this answer.
bool PlayerWeapons::TakesGrenadeButton() const {
  return TakesInput() && GrenadeMayStart();
}

// Takes an index outside the list and answers false, so callers can pass currentGrenade + 1 or 0
// without knowing the list's size.
bool PlayerWeapons::GrenadeReady(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(grenadeOrder.size())) return false;
  const auto* object = grenadeOrder[static_cast<std::size_t>(kind)].Get();
  const auto* w = object ? object->GetComponent<fps::WeaponBehavior>() : nullptr;
  return w && w->owned && HasAmmo(*w);
}

// Follows the camera's position after the frame's updates, not its rotation. With no camera the
// rig stays where it is.
void PlayerWeapons::LateUpdate() {
  if (engine::GameObject* cam = MainCamera()) transform().SetPosition(cam->transform().position());
}

// ---------------------------------------------------------------- selection

engine::Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // The ordinary switch: it can be refused by MaySelect and waits 0.2 s between lowering and
  // raising.
  return SelectRoutine(index, isOffhandThrow, endOffhandThrow, false);
}

engine::Routine PlayerWeapons::SelectReloadWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // The reload variant skips MaySelect and the scope overlay, leaves lights and the reload routine
  // running, and waits 1.2 s.
  return SelectRoutine(index, isOffhandThrow, endOffhandThrow, true);
}

// Starts the routine itself with the default throw arguments; this is what the bound operation
// "SelectWeapon" calls.
void PlayerWeapons::SelectWeaponSlot(int index) {
  StartCoroutine(SelectWeapon(index));
}
void PlayerWeapons::SelectReloadWeaponSlot(int index) {
  StartCoroutine(SelectReloadWeapon(index));
}

// Runs before the old weapon is lowered, so currentWeapon still names the weapon whose scope may
// be open. It acts if that is a sniper slot and the overlay is active.
void PlayerWeapons::HideScopeOverlay() {
  const PlayerWeapons* registered = m_Instance.Get().Get();
  if (!registered || !WeaponCatalogue::IsSniperSlot(registered->currentWeapon)) return;
  const GamePlay_Controller* level = GamePlay_Controller::m_Instance.Get().Get();
  engine::GameObject* overlay = level ? level->miaozhun.Get() : nullptr;
  if (!overlay || !overlay->activeSelf()) return;
  // Puts the weapon's scale back to 1 along with closing the overlay.
  if (auto* w = WeaponAt(currentWeapon)) w->transform().localScale = engine::Vector3(1.0f);
  overlay->SetActive(false);
}

// Lowers, waits, raises. An ordinary switch at 10.0 s raises the new weapon at 10.2 s. Another
// selection or a drop can happen during the wait, so RaiseChosen gets the slot index rather than a
// pointer.
engine::Routine PlayerWeapons::SelectRoutine(int index, bool isOffhandThrow, bool endOffhandThrow,
                                             bool forReload) {
  // Lowered even if the selection is refused below, which ends the automatic move to the next
  // weapon after a drop.
  dropWeapon = false;
  const fps::WeaponBehavior* target = WeaponAt(index);
  if (!target) co_return;  // a slot outside the list selects nothing
  if (!forReload) {
    HideScopeOverlay();
    if (!MaySelect(*target, index, isOffhandThrow)) co_return;
  }
  if (index != 0)
    if (auto* empty = WeaponAt(0)) empty->owned = false;

  LowerCurrent(isOffhandThrow, forReload);
  // Within the first seconds after the load a selection completes at once.
  if (Time::timeSinceLevelLoad() > kInputDelay)
    co_await engine::WaitForSeconds{forReload ? kReloadLowerWait : kLowerWait};
  RaiseChosen(index, endOffhandThrow);
  if (forReload) engine::Log::Info("SelectReload");
}

// Slot 0 needs no ownership, and an offhand throw needs no cycle eligibility. A hidden weapon or a
// running grenade pull refuses both.
bool PlayerWeapons::MaySelect(const fps::WeaponBehavior& target, int index, bool isOffhandThrow) const {
  const fps::PlayerBody* body = playerBody.Get();
  if (!target.owned && index != 0) return false;
  if (!target.cycleEligible && !isOffhandThrow) return false;
  if (body && body->WeaponHidden()) return false;
  return !pullGrenadeState;
}

// Works on the old weapon, since currentWeapon has not changed yet. Besides the animation it ends
// zoom and reload and starts the switch timer.
void PlayerWeapons::LowerCurrent(bool isOffhandThrow, bool forReload) {
  fps::WeaponBehavior* current = WeaponAt(currentWeapon);
  engine::GameObject* oldObject = current ? &current->gameObject() : nullptr;
  auto* oldAnimator = AnimatorOf(oldObject);

  if (auto* player = playerController.Get()) player->zoomed = false;
  // A reload brings the same weapon back, so its lights are left as they are.
  if (!forReload && current && current->usesLight) {
    if (auto* cone = current->lightCone.Get()) cone->SetEnabled(false);
    if (auto* spot = current->spotLight.Get()) spot->SetEnabled(false);
    if (auto* point = current->pointLight.Get()) point->SetEnabled(false);
  }

  if (auto* sights = sightsController.Get()) {
    // Concerns weapons loaded in parts, such as 1 round at a time into a magazine of 8: an
    // interrupted reload goes back to the neutral pose and its count starts again from 0.
    if (sights->reloading && current && current->bulletsPerReload < current->magazineSize) {
      Trigger(oldAnimator, "Neutral");
      current->bulletsReloaded = 0;
    }
    sights->reloading = false;
  }
  // Skipped for a reload selection, which would otherwise stop the very reload it belongs to.
  if (!forReload && current) current->StopReloadRoutine();

  switchTime = Time::time();
  if (Time::timeSinceLevelLoad() > kChangeSoundDelay) {
    // Neither throwing nor displaying a grenade plays the change sound.
    if (!offhandThrowActive && !displayingGrenade)
      if (auto* source = changeAudio.Get()) source->PlayOneShot(changesnd.Get(), 1.0f);
    if (auto* camAnimator = AnimatorOf(MainCamera())) {
      camAnimator->speed = 1.0f;
      camAnimator->SetTrigger("CamSwitch");
    }
  }

  const fps::PlayerBody* body = playerBody.Get();
  // Running and lying prone share one lowered pose, and RaiseChosen makes the same distinction on
  // the way up.
  const bool sprintPose = body && (body->mayRun || body->prone);
  if (oldObject && oldObject->activeSelf()) {
    if (sprintPose) {
      Trigger(oldAnimator, "SprintBack");
      if (current) current->sprintAnimState = true;
    } else {
      Trigger(oldAnimator, "Switch");
    }
  }

  // Same time test as in RaiseChosen: an offset set here is later cleared there, and early
  // selections touch neither.
  if (Time::timeSinceLevelLoad() > kInputDelay)
    if (auto* sights = sightsController.Get())
      sights->switchOffset =
          current && current->verticalWeapon && !isOffhandThrow ? kVerticalSwitchOffset : kSwitchOffset;
}

// Goes through all the slots, raising the chosen one and putting the rest away, so one weapon
// object is active afterwards whatever was active before.
void PlayerWeapons::RaiseChosen(int index, bool endOffhandThrow) {
  // Called after the wait: nothing looked up before it is trusted.
  const bool raisedLate = Time::timeSinceLevelLoad() > kInputDelay;
  const fps::PlayerBody* raisingBody = playerBody.Get();
  for (int i = 0; i < slots.Size(); ++i) {
    fps::WeaponBehavior* w = WeaponAt(i);
    if (!w) continue;
    engine::GameObject& object = w->gameObject();
    auto* animator = AnimatorOf(&object);
    if (i == index) {
      if (auto* sights = sightsController.Get()) {
        // Sights, player and camera controllers are pointed at the new weapon before it is
        // activated and initialised.
        sights->currentWeapon = w;
        sights->gunObj = &object;
        sights->gun = &object.transform();
      }
      if (auto* player = playerController.Get()) player->currentWeapon = engine::Ref<engine::Component>(w);
      if (auto* cc = cameraController.Get()) cc->gunObj = &object;
      currentWeaponBehavior = w;
      object.SetActive(true);
      if (endOffhandThrow) {
        // Set before Initialise, so the weapon knows during its set-up that it is returning from
        // an offhand throw.
        w->offhandThrow = true;
        // Dates the switch back by 0.5 s: input is blocked for 0.37 s from here instead of 0.87 s.
        switchTime = Time::time() - 0.5f;
      }
      w->Initialise();
      // From here on the rest of the class sees the new slot as the one in hand.
      currentWeapon = index;
      const float y = object.transform().localPosition.y;
      object.transform().localPosition += engine::Vector3(0.0f, y - kRaiseDrop, 0.0f);
      if (raisedLate) {
        if (auto* sights = sightsController.Get()) sights->switchOffset = 0.0f;
        if (raisingBody && (raisingBody->mayRun || raisingBody->prone)) {
          Trigger(animator, "SprintBack");
          w->sprintAnimState = true;
        } else {
          Trigger(animator, "SwitchReverse");
        }
      } else {
        // During the first seconds of a level the weapon goes straight to idle, without a raising
        // animation.
        Trigger(animator, "IdleForward");
      }
    } else {
      // Parks the weapon at the rig, which follows the camera.
      object.transform().SetPosition(transform().position());
      if (object.activeSelf()) {
        Trigger(animator, "SprintBack");
        if (auto* inHand = currentWeaponBehavior.Get()) inHand->sprintAnimState = true;
      }
      w->sprintState = false;
      object.SetActive(false);
    }
  }
}

// ---------------------------------------------------------------- reload, drop, totals

void PlayerWeapons::StartReload() {
  // Selects the slot already in hand again, so the weapon goes down, stays down for 1.2 s and
  // comes back up.
  StartCoroutine(SelectReloadWeapon(currentWeapon, false, false));
  engine::Log::Info("StartReload");
}

void PlayerWeapons::StopReload() {
  engine::Log::Info("StopReload");
}

void PlayerWeapons::UpdateTotalWeapons() {
  // Counts afresh instead of adjusting a number, so it has to be called after ownership has
  // changed.
  totalWeapons = slots.CountCarried();
}

// Gives up the slot's weapon, leaves a copy in the world and decides what comes to hand next. A
// slot that is empty or not owned is ignored, which makes a second drop of it harmless.
void PlayerWeapons::DropWeapon(int slot) {
  fps::WeaponBehavior* w = WeaponAt(slot);
  if (!w || !w->owned) return;
  // Cleared before the count below, so the dropped weapon is no longer in the total.
  w->owned = false;
  if (auto* second = SecondAudio()) second->Stop();

  const bool deathDrop = HitPoints() < 1.0f;
  const float forward = playerBody ? playerBody->forwardInput : 0.0f;
  // The throw follows the player's movement: 4 standing, 8 moving forward, 2 moving back. On death
  // it is 4 when moving forward and otherwise 2.
  float force = 4.0f;
  if (deathDrop)
    force = forward > 0.0f ? 4.0f : 2.0f;
  else if (forward > 0.0f)
    force = 8.0f;
  else if (forward < 0.0f)
    force = 2.0f;

  // Tells HandleInput to move on to the next weapon. The empty hand does not set it, and the
  // backup does so on death alone.
  if (currentWeapon != 0 && (currentWeapon != backupWeapon || deathDrop)) dropWeapon = true;
  UpdateTotalWeapons();
  // A weapon without a template leaves the player's hands and no copy appears.
  if (w->dropTemplate) SpawnDropCopy(*w, force);

  // Death leads to the empty hand. Otherwise a selection starts here if nothing counted is left:
  // the backup if it is owned, else slot 0. With weapons left, the dropWeapon flag does the work.
  if (deathDrop) {
    StartCoroutine(SelectWeapon(0));
  } else if (totalWeapons == 0 && slot == currentWeapon && slot != 0 && slot != backupWeapon) {
    const auto* backup = WeaponAt(backupWeapon);
    StartCoroutine(SelectWeapon(backup && backup->owned && HitPoints() > 1.0f ? backupWeapon : 0));
  }
}

void PlayerWeapons::SpawnDropCopy(const fps::WeaponBehavior& weapon, float force) {
  engine::GameObject* templateObject = weapon.dropTemplate.Get();
  engine::GameObject* cam = MainCamera();
  // Without a camera there is no rotation to give the copy, so nothing is spawned.
  if (!templateObject || !cam) return;
  const auto* cc = cameraController.Get();
  engine::GameObject* player = playerObj.Get();
  // In third person the copy starts from the player, since the camera stands away from the body;
  // otherwise it starts from the camera.
  const engine::Transform& from = (cc && cc->thirdPerson && player) ? player->transform() : cam->transform();
  const engine::Vector3 forward = player ? player->transform().forward() : cam->transform().forward();
  const engine::Vector3 down = player ? -player->transform().up() : engine::Vector3(0.0f, -1.0f, 0.0f);
  // A quarter unit ahead of that point and a quarter below it, along the player's own axes if
  // there is a player.
  const engine::Vector3 position = from.position() + forward * kDropAhead + down * kDropBelow;
  engine::GameObject& copy = engine::Instantiate(*templateObject, position, cam->transform().rotation());
  copy.SetActive(true);
  // A copy without a rigid body stays where it was created, without push or spin.
  if (auto* body = copy.GetComponent<platform::physics::Rigidbody>()) {
    using platform::physics::ForceMode;
    body->AddForce(forward * force, ForceMode::Impulse);
    // The sign is drawn separately for the two axes, giving four possible tumbles of equal
    // strength.
    const float upSpin = engine::Random::value() > 0.5f ? kDropSpin : -kDropSpin;
    body->AddTorque(copy.transform().up() * upSpin, ForceMode::Impulse);
    const float rightSpin = engine::Random::value() > 0.5f ? kDropSpin : -kDropSpin;
    body->AddTorque(copy.transform().right() * rightSpin, ForceMode::Impulse);
  }
}

// ---------------------------------------------------------------- grenades, cheats, indices

engine::Routine PlayerWeapons::DisplayGrenadeSwitch() {
  // The slot to return to is read after the wait. It still holds the value from the key press,
  // because displayingGrenade keeps HandleInput from starting another grenade for 2 s.
  co_await engine::WaitForSeconds{kGrenadeShowTime};
  StartCoroutine(SelectWeapon(prevWepToGrenIndex, false, true));
}

// Goes through the weapons found under the rig, not the slot list. It fills the reserve and leaves
// the magazines as they are.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (auto& ref : weaponBehaviors) {
    if (auto* w = ref.Get()) {
      w->owned = true;
      w->reserveBullets = w->reserveMaximum;
    }
  }
}

// Hands the number back unchanged, while the secondary version below maps it to a slot for the
// current list size.
int PlayerWeapons::ChangePrimaryToIndex(int number) {
  return number;
}

int PlayerWeapons::ChangeSecondaryToIndex(int number) {
  return WeaponCatalogue::LevelSecondarySlot(number, static_cast<int>(weaponOrder.size()));
}

namespace {
// The two selection names are bound to the slot wrappers, which take a plain index and start the
// routine themselves. The shared instance is bound through an accessor, not as a field.
const bool bound = engine::Bind<PlayerWeapons>("PlayerWeapons")
                       .Field("weaponOrder", &PlayerWeapons::weaponOrder)
                       .Field("grenadeOrder", &PlayerWeapons::grenadeOrder)
                       .Field("firstWeapon", &PlayerWeapons::firstWeapon)
                       .Field("backupWeapon", &PlayerWeapons::backupWeapon)
                       .Field("maxWeapons", &PlayerWeapons::maxWeapons)
                       .Field("currentWeapon", &PlayerWeapons::currentWeapon)
                       .Field("grenadeWeapon", &PlayerWeapons::grenadeWeapon)
                       .Field("currentGrenade", &PlayerWeapons::currentGrenade)
                       .Field("prevWepToGrenIndex", &PlayerWeapons::prevWepToGrenIndex)
                       .Field("totalWeapons", &PlayerWeapons::totalWeapons)
                       .Field("allWeapons", &PlayerWeapons::allWeapons)
                       .Field("primaryWeaponNum", &PlayerWeapons::primaryWeaponNum)
                       .Field("secondaryWeaponNum", &PlayerWeapons::secondaryWeaponNum)
                       .Field("supportWeaponNum", &PlayerWeapons::supportWeaponNum)
                       .Field("damage", &PlayerWeapons::damage)
                       .Field("range", &PlayerWeapons::range)
                       .Field("accuracy", &PlayerWeapons::accuracy)
                       .Field("magazineSize", &PlayerWeapons::magazineSize)
                       .Field("totalMelee", &PlayerWeapons::totalMelee)
                       .Field("totalPistol", &PlayerWeapons::totalPistol)
                       .Field("totalRifle", &PlayerWeapons::totalRifle)
                       .Field("totalMini", &PlayerWeapons::totalMini)
                       .Field("totalShot", &PlayerWeapons::totalShot)
                       .Field("totalSniper", &PlayerWeapons::totalSniper)
                       .Field("powerAssign", &PlayerWeapons::powerAssign)
                       .Field("weaponType", &PlayerWeapons::weaponType)
                       .Field("SupportIndex", &PlayerWeapons::SupportIndex)
                       .Field("tillPrimary", &PlayerWeapons::tillPrimary)
                       .Field("tillSecondary", &PlayerWeapons::tillSecondary)
                       .Field("switchTime", &PlayerWeapons::switchTime)
                       .Field("sprintSwitchTime", &PlayerWeapons::sprintSwitchTime)
                       .Field("grenDisplayTime", &PlayerWeapons::grenDisplayTime)
                       .Field("switching", &PlayerWeapons::switching)
                       .Field("sprintSwitching", &PlayerWeapons::sprintSwitching)
                       .Field("displayingGrenade", &PlayerWeapons::displayingGrenade)
                       .Field("pullGrenadeState", &PlayerWeapons::pullGrenadeState)
                       .Field("grenadeThrownState", &PlayerWeapons::grenadeThrownState)
                       .Field("offhandThrowActive", &PlayerWeapons::offhandThrowActive)
                       .Field("cameraToggleState", &PlayerWeapons::cameraToggleState)
                       .Field("dropWeapon", &PlayerWeapons::dropWeapon)
                       .Field("deadDropped", &PlayerWeapons::deadDropped)
                       .Field("changesnd", &PlayerWeapons::changesnd)
                       .Field("audioPaused", &PlayerWeapons::audioPaused)
                       .Field("primaryWeapon", &PlayerWeapons::primaryWeapon)
                       .Field("secondaryWeapon", &PlayerWeapons::secondaryWeapon)
                       .Field("PrimaryIndex", &PlayerWeapons::PrimaryIndex)
                       .Field("SecondaryIndex", &PlayerWeapons::SecondaryIndex)
                       .Field("refillMagazine", &PlayerWeapons::refillMagazine)
                       .Field("primaryWeaponRefill", &PlayerWeapons::primaryWeaponRefill)
                       .Field("secondaryWeaponRefill", &PlayerWeapons::secondaryWeaponRefill)
                       .Field("supportWeaponRefill", &PlayerWeapons::supportWeaponRefill)
                       .Field("inputHandler", &PlayerWeapons::inputHandler)
                       .Field("shellParentTime", &PlayerWeapons::shellParentTime)
                       .Field("shellDzParentTime", &PlayerWeapons::shellDzParentTime)
                       .Field("shellBtParentTime", &PlayerWeapons::shellBtParentTime)
                       .Operation("SelectWeapon", &PlayerWeapons::SelectWeaponSlot)
                       .Operation("SelectReloadWeapon", &PlayerWeapons::SelectReloadWeaponSlot)
                       .Operation("StartReload", &PlayerWeapons::StartReload)
                       .Operation("StopReload", &PlayerWeapons::StopReload)
                       .Operation("DropWeapon", &PlayerWeapons::DropWeapon)
                       .Operation("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons)
                       .Operation("DisplayGrenadeSwitch", &PlayerWeapons::DisplayGrenadeSwitch)
                       .Operation("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo)
                       .Operation("ChangePrimaryToIndex", &PlayerWeapons::ChangePrimaryToIndex)
                       .Operation("ChangeSecondaryToIndex", &PlayerWeapons::ChangeSecondaryToIndex)
                       .Static("m_Instance", [] { return &PlayerWeapons::m_Instance; });
}  // namespace

}  // namespace gz
