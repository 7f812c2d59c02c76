/*
 * Places the loot of one interior beside the weapon rig and checks loot boxes, pickups and
 * objective boxes from the first touch to the reward. Touches are raised directly through the
 * physics world, so the player never has to walk; boxes react to trigger entries and pickups to
 * collisions. Boxes hand out their effect only after an animation, which is why the tests step
 * time and look just before and just after it. A spy component takes the place of the dialogue and
 * records the handler names in call order.
 */
#include "menu/LootBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/BoxAnim.h"
#include "menu/PickUpReward.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/WeaponRigFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;
namespace physics = platform::physics;

// Stands in for the level's objective dialogue: records the handlers called on it by name.
class DialogueSpy final : public platform::engine::Component {
 public:
  std::vector<std::string> calls;
  void OnHealthIncrease() { calls.emplace_back("OnHealthIncrease"); }
  void OnBulletsIncrease() { calls.emplace_back("OnBulletsIncrease"); }
  void OnCashIncrease() { calls.emplace_back("OnCashIncrease"); }
  void OnObjectiveComplete() { calls.emplace_back("OnObjectiveComplete"); }
  void OnLevelCleared() { calls.emplace_back("OnLevelCleared"); }
};
// Handlers are found by name at run time, so the spy has to be registered before a test starts;
// initialising this constant does that.
const bool spyBound = platform::engine::Bind<DialogueSpy>("LootTestDialogueSpy")
                          .Handler("OnHealthIncrease", &DialogueSpy::OnHealthIncrease)
                          .Handler("OnBulletsIncrease", &DialogueSpy::OnBulletsIncrease)
                          .Handler("OnCashIncrease", &DialogueSpy::OnCashIncrease)
                          .Handler("OnObjectiveComplete", &DialogueSpy::OnObjectiveComplete)
                          .Handler("OnLevelCleared", &DialogueSpy::OnLevelCleared);

// The real rig and the loot of interior 1, as the gameplay scene places them.
class LootTest : public WeaponRigFixture {
 protected:
  void SetUp() override {
    BuildRig(1, 11);
    interior = &Make("Static_Interior1");
    scenes::LootNumbers numbers;
    scenes::BuildLoot(*interior, 1, numbers);
    spy = &Make("DialogueSpy").AddComponent<DialogueSpy>();
    // Lets the new objects go through their first frame before the spy is put in, so that nothing
    // done in that frame can replace it.
    Frames(1);
    for (auto* box : platform::engine::FindObjectsOfType<LootBox>()) box->dialogueController = spy;
    for (auto* pick : platform::engine::FindObjectsOfType<PickUpReward>()) pick->dialogueController = spy;
    // The argument includes inactive objects. Later objective boxes start inactive and would
    // otherwise keep their own dialogue, leaving their calls out of the record.
    for (auto* box : platform::engine::FindObjectsOfType<BoxAnim>(true)) box->dialogue = spy;
  }

  physics::PhysicsWorld& World() { return engine.GetModule<physics::PhysicsWorld>(); }
  physics::Collider& PlayerCollider() { return *player->GetComponent<physics::CapsuleCollider>(); }
  static physics::Collider& ColliderOf(std::string_view name) {
    return *GameObject::Find(name)->GetComponent<physics::BoxCollider>();
  }
  void Enter(std::string_view name) { World().ForceTriggerEnter(PlayerCollider(), ColliderOf(name)); }
  void Leave(std::string_view name) { World().ForceTriggerExit(PlayerCollider(), ColliderOf(name)); }
  static LootBox& Box(std::string_view name) { return *GameObject::Find(name)->GetComponent<LootBox>(); }

  // An enemy body that can touch things.
  physics::Collider& EnemyCollider() {
    GameObject& enemy = Make("Enemy");
    enemy.tag = "Enemy";
    enemy.transform().localPosition = {50.0f, 0.0f, 0.0f};
    auto& c = enemy.AddComponent<physics::CapsuleCollider>();
    enemy.AddComponent<platform::physics::Rigidbody>().isKinematic = true;
    Frames(1);
    return c;
  }

  GameObject* interior = nullptr;
  DialogueSpy* spy = nullptr;
};

TEST_F(LootTest, CashBoxPaysThePickupTallyOnceAfterItsAnimation) {
  // "cash" and "Cash" are two separate keys: the first must keep its 1000 while the pickup tally
  // in the second goes from 0 to 50.
  PlayerPrefs::SetInt("cash", 1000);
  LootBox& box = Box("LootBox3");
  ASSERT_EQ(box.lootType, LootBox::LootType::cash);
  GameObject* items = box.items.Get();
  GameObject* particles = box.particles.Get();
  Enter("LootBox3");
  // The flag is used up on entry, before any reward, so a second entry during the animation cannot
  // start another payout.
  EXPECT_FALSE(box.once);
  EXPECT_TRUE(box.lootAnimations->GetBool("state"));
  // The reward has to fall between 1.65 s and 1.75 s after the entry; until then the items stay
  // visible and nothing is paid.
  Seconds(1.65f);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_TRUE(items->activeSelf());
  Seconds(0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
  EXPECT_FALSE(items->activeSelf());
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_FALSE(box.B_collider->enabled());
  EXPECT_EQ(spy->calls, std::vector<std::string>{"OnCashIncrease"});
  EXPECT_TRUE(engine.GetModule<platform::media::SoundLog>().WasPlayed(box.pickUpSound.Get()));
  // Walking out and in again gives nothing more.
  Leave("LootBox3");
  Enter("LootBox3");
  // Long enough for a second animation to finish, so a repeated payout would show.
  Seconds(2.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
  EXPECT_EQ(spy->calls.size(), 1u);
}

TEST_F(LootTest, BoxIsGoneThreeSecondsAfterItsLoot) {
  Enter("LootBox1");
  Seconds(1.75f);
  ASSERT_NE(GameObject::Find("LootBox1"), nullptr);
  Seconds(3.15f);  // 4.9 s after the entry
  EXPECT_NE(GameObject::Find("LootBox1"), nullptr);
  // Brackets the removal: the box is still there 4.9 s after the entry and gone by 5.1 s.
  Seconds(0.2f);
  EXPECT_EQ(GameObject::Find("LootBox1"), nullptr);
}

TEST_F(LootTest, HealthBoxRaisesTheBodysHealthPickup) {
  // Lowered first so that there is room for healing to show.
  controller->hitPoints = 50.0f;
  Enter("LootBox1");
  Seconds(1.75f);
  EXPECT_EQ(spy->calls, std::vector<std::string>{"OnHealthIncrease"});
  // The box only raises a flag on the body; the body needs a frame of its own to use it up and add
  // the health.
  Frames(1);
  EXPECT_FALSE(body->healthPickup);  // taken by the body
  EXPECT_GT(controller->hitPoints, 50.0f);
}

TEST_F(LootTest, BulletsBoxRefillsTheCarriedWeapons) {
  // Slots 1 and 8 gain different amounts from the same box, 10 and 2, so both are remembered.
  const int rifle = Slot(1).reserveBullets;
  const int shotgun = Slot(8).reserveBullets;
  LootBox& box = Box("LootBox2");
  Enter("LootBox2");
  Seconds(1.8f);
  EXPECT_TRUE(box.bulletsIncrease);
  EXPECT_EQ(Slot(1).reserveBullets, rifle + 10);
  EXPECT_EQ(Slot(8).reserveBullets, shotgun + 2);
  EXPECT_EQ(spy->calls, std::vector<std::string>{"OnBulletsIncrease"});
}

TEST_F(LootTest, OnlyThePlayerOpensABox) {
  LootBox& box = Box("LootBox3");
  World().ForceTriggerEnter(EnemyCollider(), ColliderOf("LootBox3"));
  Seconds(2.0f);
  // Still true means the enemy did not use up the box, and the player can open it later.
  EXPECT_TRUE(box.once);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
}

TEST_F(LootTest, UnknownLootKindGivesNothing) {
  LootBox& box = Box("LootBox3");
  // 7 matches no loot kind. The entry still uses up the box, but no reward, dialogue call or
  // collider change follows.
  box.lootType = static_cast<LootBox::LootType>(7);
  Enter("LootBox3");
  Seconds(2.0f);
  EXPECT_FALSE(box.once);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_TRUE(spy->calls.empty());
  EXPECT_TRUE(box.B_collider->enabled());
}

TEST_F(LootTest, MissingDialogueDoesNothing) {
  LootBox& box = Box("LootBox3");
  // Only the dialogue call drops out; the cash is paid as usual.
  box.dialogueController = nullptr;
  Enter("LootBox3");
  Seconds(2.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
}

// ---------------------------------------------------------------- pickups

TEST_F(LootTest, PickupTouchedByAnEnemyStays) {
  GameObject* bullets = GameObject::Find("PickUpReward2");
  ASSERT_EQ(bullets->tag, "Bullets");
  const int reserve = Slot(1).reserveBullets;
  // The pickup carries the right tag here, so the enemy's touch is the only reason for it to give
  // nothing.
  World().ForceCollisionEnter(EnemyCollider(), ColliderOf("PickUpReward2"));
  Frames(2);
  EXPECT_NE(GameObject::Find("PickUpReward2"), nullptr);
  EXPECT_EQ(Slot(1).reserveBullets, reserve);
}

TEST_F(LootTest, PickupTouchedByThePlayerGivesItsLootAndGoes) {
  const int reserve = Slot(1).reserveBullets;
  World().ForceCollisionEnter(PlayerCollider(), ColliderOf("PickUpReward2"));
  // The flag is read straight after the touch, because the pickup is gone two frames later.
  EXPECT_TRUE(GameObject::Find("PickUpReward2")->GetComponent<PickUpReward>()->bulletsIncrease);
  Frames(2);
  EXPECT_EQ(GameObject::Find("PickUpReward2"), nullptr);
  EXPECT_EQ(Slot(1).reserveBullets, reserve + 10);
  World().ForceCollisionEnter(PlayerCollider(), ColliderOf("PickUpReward3"));
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
  EXPECT_EQ(spy->calls, (std::vector<std::string>{"OnBulletsIncrease", "OnCashIncrease"}));
}

TEST_F(LootTest, PickupWithAnotherTagGivesNothingAndStays) {
  GameObject* pickup = GameObject::Find("PickUpReward3");
  // The tag alone decides what a pickup gives, and without a known one even the player's touch
  // leaves it in place.
  pickup->tag = "Untagged";
  World().ForceCollisionEnter(PlayerCollider(), ColliderOf("PickUpReward3"));
  Frames(2);
  EXPECT_NE(GameObject::Find("PickUpReward3"), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
}

// Matching is exact, including case: "Cash" is kind 2, while "cash" gives -1 like any unknown tag.
TEST(PickUpRewardTest, KindOfTag) {
  EXPECT_EQ(PickUpReward::KindOfTag("Health"), 0);
  EXPECT_EQ(PickUpReward::KindOfTag("Bullets"), 1);
  EXPECT_EQ(PickUpReward::KindOfTag("Cash"), 2);
  EXPECT_EQ(PickUpReward::KindOfTag("cash"), -1);
  EXPECT_EQ(PickUpReward::KindOfTag("Player"), -1);
}

// ---------------------------------------------------------------- objective boxes

TEST_F(LootTest, ObjectiveBoxesRevealTheNextAndTheFinalOneClearsTheLevel) {
  GameObject* first = GameObject::Find("BoxAnim1");
  ASSERT_NE(first, nullptr);
  auto* box = first->GetComponent<BoxAnim>();
  // Both targets are taken from the box while it is active, and both must start hidden for the
  // later checks to mean anything.
  GameObject* next = box->nextBomb.Get();
  GameObject* door = box->door.Get();
  ASSERT_FALSE(next->activeSelf());
  ASSERT_FALSE(door->activeSelf());
  EXPECT_FALSE(box->boxAnim->enabled());
  Enter("BoxAnim1");
  EXPECT_TRUE(box->boxAnim->enabled());
  Seconds(1.9f);
  EXPECT_TRUE(first->activeSelf());
  // The end of the animation falls between 1.9 s and 2.1 s. In that step the box hides itself,
  // reveals the next box and the door, and reports one objective.
  Seconds(0.2f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(door->activeSelf());
  EXPECT_EQ(spy->calls, std::vector<std::string>{"OnObjectiveComplete"});

  Enter("BoxAnim2");
  Seconds(2.1f);
  // Looked up only now, after the second box has finished and revealed it.
  GameObject* last = GameObject::Find("final");
  ASSERT_NE(last, nullptr);
  Enter("final");
  Seconds(2.1f);
  EXPECT_FALSE(last->activeSelf());
  EXPECT_TRUE(last->GetComponent<BoxAnim>()->door->activeSelf());
  // The first two boxes each complete an objective; the one named "final" reports the cleared
  // level instead, so the order of the three calls is fixed.
  EXPECT_EQ(spy->calls,
            (std::vector<std::string>{"OnObjectiveComplete", "OnObjectiveComplete", "OnLevelCleared"}));
  EXPECT_TRUE(Logged("BoxAnim final: OnLevelCleared"));
}

TEST_F(LootTest, SecondEntryDuringTheAnimationEndsWithTheBox) {
  Enter("BoxAnim1");
  Leave("BoxAnim1");
  Seconds(0.5f);
  // The first routine ends about 2 s after the first entry and the second would end about 0.5 s
  // later. The wait runs to 3.5 s, so a second report would be seen.
  Enter("BoxAnim1");  // starts a second routine, stopped when the first deactivates the box
  Seconds(3.0f);
  EXPECT_EQ(spy->calls, std::vector<std::string>{"OnObjectiveComplete"});
}

}  // namespace
}  // namespace gz::test
