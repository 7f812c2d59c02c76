/*
 * Applies one kind of loot to the targets the caller collected, then does what the kinds share: it
 * switches off the collider, plays the sound and announces the gain. The dialogue controller is
 * found and called by name through reflection, so its type is not needed here.
 */
#include "menu/LootReward.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "progress/PrefKeys.h"

namespace gz {

void LootReward::TellDialogue(engine::Component* dialogue, std::string_view handler) {
  engine::Reflection::Call(dialogue, handler);
}

engine::Component* LootReward::FindDialogue() {
  return engine::Reflection::FindComponent(engine::GameObject::FindWithTag("InGameUI"), "DialogueController");
}

bool LootReward::Give(int lootType, const Targets& t) {
  bool bullets = false;
  switch (lootType) {
    case static_cast<int>(LootBox::LootType::health):
      if (t.body) t.body->healthPickup = true;
      break;
    case static_cast<int>(LootBox::LootType::bullets):
      if (t.weapons) t.weapons->refillMagazine = true;
      // Set even without a weapon: the result reports the kind of loot, not a refill.
      bullets = true;
      break;
    case static_cast<int>(LootBox::LootType::cash):
      engine::PlayerPrefs::SetInt(
          keys::kCashPickups,
          platform::store::SaturatingAdd(engine::PlayerPrefs::GetInt(keys::kCashPickups), kCashPerLoot));
      break;
    default:
      return false;  // a kind no box gives: nothing
  }
  if (t.collider) t.collider->SetEnabled(false);
  if (t.audio) t.audio->PlayOneShot(t.sound, 1.0f);
  constexpr std::string_view kPopUps[] = {"OnHealthIncrease", "OnBulletsIncrease", "OnCashIncrease"};
  // The kind is the index, so the names must keep the order of LootType; cash, 2, calls
  // OnCashIncrease. The default case has already returned for other numbers.
  TellDialogue(t.dialogue, kPopUps[lootType]);
  return bullets;
}

}  // namespace gz
