/*
 * Loads the gameplay scene from stored preferences and checks what was built: the weapon rig under
 * the camera, the loot of both interiors, and the components and links that loot needs. Load
 * writes the preferences, loads the scene and runs one frame; the tests then look objects up by
 * tag, name or type, some of them only after more time has passed.
 */
#include "scenes/GameplayWeapons.h"

#include <gtest/gtest.h>

#include <string>

#include "level/GamePlay_Controller.h"
#include "menu/BoxAnim.h"
#include "menu/LootBox.h"
#include "menu/PickUpReward.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneFixture.h"
#include "weapons/PlayerWeapons.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;

class GameplayWeaponsTest : public SceneFixture {
 protected:
  void Load(int level) {
    // The preferences have to be stored before LoadScene, so that they are in place when the
    // scene's objects first read them.
    PlayerPrefs::SetInt("LevelCount", level);
    PlayerPrefs::SetInt("PrimaryWeapon", 3);
    PlayerPrefs::SetInt("SecondaryWeapon", 22);
    engine.LoadScene(1);
    Frames(1);
  }
  // Sees inactive objects too, unlike GameObject::Find, and so also counts the loot of the
  // interior that is not in play.
  [[nodiscard]] int Named(std::string_view name) const {
    int n = 0;
    for (const auto& g : engine.Objects())
      if (g->IsAlive() && g->name == name) ++n;
    return n;
  }
};

TEST_F(GameplayWeaponsTest, SceneCarriesTheRigUnderTheCamera) {
  Load(3);
  GameObject* gun = GameObject::FindWithTag("gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->transform().parent()->gameObject().tag, "MainCamera");
  auto* weapons = gun->GetComponent<PlayerWeapons>();
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(weapons->weaponOrder.size(), static_cast<std::size_t>(scenes::kWeaponListSize));
  for (const auto& slot : weapons->weaponOrder) ASSERT_NE(slot.Get(), nullptr);
  ASSERT_EQ(weapons->grenadeOrder.size(), 2u);
  // Grenade kinds share their objects with the weapon list: kind 0 is the last slot, kind 1 the
  // stun grenade slot.
  EXPECT_EQ(weapons->grenadeOrder[0].Get(), weapons->weaponOrder.back().Get());
  EXPECT_EQ(weapons->grenadeOrder[1].Get(), weapons->weaponOrder[scenes::kStunGrenadeSlot].Get());
  EXPECT_EQ(weapons->currentWeapon, 3);
  EXPECT_EQ(weapons->weaponOrder[15]->name, "M107");
  EXPECT_EQ(weapons->weaponOrder[18]->name, "XM1014");
  EXPECT_EQ(weapons->primaryWeaponRefill.Get(), weapons->WeaponAt(3));
  // The stored secondary number is not a slot: 22 leads to slot 15, while primary 3 is slot 3.
  EXPECT_EQ(weapons->secondaryWeaponRefill.Get(), weapons->WeaponAt(15));
  // The level controller finds the rig once its set-up is done.
  Seconds(2.5f);
  auto* level = GamePlay_Controller::m_Instance.Get().Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->playerWeapons.Get(), weapons);
}

TEST_F(GameplayWeaponsTest, BothInteriorsHoldTheirLootUnderUniqueNames) {
  Load(1);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Named("LootBox" + std::to_string(i)), 1) << i;
    EXPECT_EQ(Named("PickUpReward" + std::to_string(i)), 1) << i;
  }
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Named("BoxAnim" + std::to_string(i)), 1) << i;
  EXPECT_EQ(Named("final"), 2);  // one per interior; only the active interior's is found by name
  EXPECT_EQ(Named("MagazineOpener1") + Named("MagazineOpener2"), 2);
  // Level 1 plays in interior 1.
  Seconds(0.1f);
  EXPECT_NE(GameObject::Find("LootBox1"), nullptr);
  EXPECT_EQ(GameObject::Find("LootBox4"), nullptr);
  EXPECT_NE(GameObject::Find("BoxAnim1"), nullptr);
  EXPECT_EQ(GameObject::Find("final"), nullptr);  // revealed by BoxAnim2
}

TEST_F(GameplayWeaponsTest, EveryWorldObjectOfThePartIsDrawnAndHasAShape) {
  Load(2);
  // Passing true includes inactive objects, so both interiors are checked.
  for (auto* box : platform::engine::FindObjectsOfType<LootBox>(true)) {
    EXPECT_NE(box->GetComponent<platform::media::MeshRenderer>(), nullptr) << box->name();
    EXPECT_NE(box->B_collider.Get(), nullptr) << box->name();
    EXPECT_NE(box->lootAnimations.Get(), nullptr) << box->name();
  }
  for (auto* pick : platform::engine::FindObjectsOfType<PickUpReward>(true)) {
    EXPECT_NE(pick->GetComponent<platform::media::MeshRenderer>(), nullptr) << pick->name();
    // Fetched when the pickup first wakes: only the active interior's have theirs yet.
    if (pick->isActiveAndEnabled()) {
      EXPECT_NE(pick->B_collider.Get(), nullptr) << pick->name();
    }
    // The collider has to be on the object in both interiors, even where the pickup's own
    // reference is not yet set.
    EXPECT_NE(pick->GetComponent<platform::physics::BoxCollider>(), nullptr) << pick->name();
    EXPECT_GE(PickUpReward::KindOfTag(pick->tag()), 0) << pick->name();
  }
  for (auto* box : platform::engine::FindObjectsOfType<BoxAnim>(true)) {
    EXPECT_NE(box->door.Get(), nullptr) << box->name();
    // The boxes named final are exempt from the link check; the other boxes each need a nextBomb.
    if (box->name() != "final") {
      EXPECT_NE(box->nextBomb.Get(), nullptr) << box->name();
    }
  }
}

}  // namespace
}  // namespace gz::test
