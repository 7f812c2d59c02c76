/*
 * Gives the player the loot named by this object's tag on contact, then removes the object. Awake
 * and Start gather the components and scene objects a pickup needs; OnCollisionEnter passes them
 * as one set of targets to LootReward::Give, whose result decides whether bulletsIncrease is set.
 */
#include "menu/PickUpReward.h"

#include "menu/LootBox.h"
#include "menu/LootReward.h"
#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

// Matching is exact and case-sensitive, so "cash" gives -1 just as an unknown tag does.
int PickUpReward::KindOfTag(std::string_view tag) {
  using Kind = LootBox::LootType;
  if (tag == "Health") return static_cast<int>(Kind::health);
  if (tag == "Bullets") return static_cast<int>(Kind::bullets);
  if (tag == "Cash") return static_cast<int>(Kind::cash);
  return -1;
}

void PickUpReward::Awake() {
  mainAudio = GetComponent<media::AudioSource>();
  B_collider = GetComponent<platform::physics::BoxCollider>();
}

void PickUpReward::Start() {
  // With no object tagged "gun" in the scene, currentWeapon keeps the value it had before Start.
  if (engine::GameObject* gun = engine::GameObject::FindWithTag("gun"))
    currentWeapon = gun->GetComponent<PlayerWeapons>();
  mainPlayer = engine::FindObjectOfType<platform::fps::PlayerBody>();
  dialogueController = LootReward::FindDialogue();
}

void PickUpReward::OnCollisionEnter(platform::physics::Collision& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  const int kind = KindOfTag(tag());
  // An unknown tag leaves the object in the scene; past this point it is destroyed whatever Give
  // returns.
  if (kind < 0) return;
  const LootReward::Targets targets{currentWeapon.Get(), mainPlayer.Get(), dialogueController.Get(),
                                    B_collider.Get(),    mainAudio.Get(),  pickUpSound.Get()};
  if (LootReward::Give(kind, targets)) bulletsIncrease = true;
  engine::Destroy(&gameObject());
}

namespace {
const bool bound = engine::Bind<PickUpReward>("PickUpReward")
                       .Field("mainAudio", &PickUpReward::mainAudio)
                       .Field("B_collider", &PickUpReward::B_collider)
                       .Field("pickUpSound", &PickUpReward::pickUpSound)
                       .Field("bulletsIncrease", &PickUpReward::bulletsIncrease)
                       .Field("mainPlayer", &PickUpReward::mainPlayer)
                       .Field("currentWeapon", &PickUpReward::currentWeapon)
                       .Field("dialogueController", &PickUpReward::dialogueController);
}  // namespace

}  // namespace gz
