/*
 * Opens a box on the player's first touch and hands out its loot after a delay. Start looks up the
 * gun, the player and the dialogue controller; the trigger then plays the animation, starts the
 * waitLoot coroutine and schedules the destruction. The coroutine passes the found targets to
 * LootReward::Give, which does the giving.
 */
#include "menu/LootBox.h"

#include "menu/LootReward.h"
#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

void LootBox::Start() {
  if (engine::GameObject* gun = engine::GameObject::FindWithTag("gun"))
    currentWeapon = gun->GetComponent<PlayerWeapons>();
  mainPlayer = engine::FindObjectOfType<platform::fps::PlayerBody>();
  dialogueController = LootReward::FindDialogue();
}

void LootBox::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.CompareTag("Player") || !once) return;
  // Cleared at once, so a player who steps out and in again before the box is gone cannot start a
  // second waitLoot and collect twice.
  once = false;
  if (auto* animator = lootAnimations.Get()) animator->SetBool("state", true);
  StartCoroutine(waitLoot());
  // Counted from the touch, like the 1.7 s in waitLoot, so about 3.3 s remain for the particles
  // and sound. Keep it longer than kLootDelay.
  engine::Destroy(&gameObject(), kDestroyDelay);
}

engine::Routine LootBox::waitLoot() {
  co_await engine::WaitForSeconds{kLootDelay};
  if (auto* p = particles.Get()) p->SetActive(true);
  if (auto* i = items.Get()) i->SetActive(false);
  const LootReward::Targets targets{currentWeapon.Get(), mainPlayer.Get(), dialogueController.Get(),
                                    B_collider.Get(),    mainAudio.Get(),  pickUpSound.Get()};
  // A false result leaves the flag as it was.
  if (LootReward::Give(static_cast<int>(lootType), targets)) bulletsIncrease = true;
}

namespace {
const bool bound = engine::Bind<LootBox>("LootBox")
                       .Field("lootType", &LootBox::lootType)
                       .Field("lootAnimations", &LootBox::lootAnimations)
                       .Field("particles", &LootBox::particles)
                       .Field("items", &LootBox::items)
                       .Field("B_collider", &LootBox::B_collider)
                       .Field("mainAudio", &LootBox::mainAudio)
                       .Field("pickUpSound", &LootBox::pickUpSound)
                       .Field("once", &LootBox::once)
                       .Field("bulletsIncrease", &LootBox::bulletsIncrease)
                       .Field("currentWeapon", &LootBox::currentWeapon)
                       .Field("mainPlayer", &LootBox::mainPlayer)
                       .Field("dialogueController", &LootBox::dialogueController)
                       .Operation("waitLoot", &LootBox::waitLoot);
}  // namespace

}  // namespace gz
