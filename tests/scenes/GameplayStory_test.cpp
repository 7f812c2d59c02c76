// The gameplay scene's objectives, tutorial and loot as built: the pieces are where the game
// finds them, and every enemy, template or not, carries its loot.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/GameHooks.h"
#include "platform/ui/Widgets.h"
#include "story/DialogueController.h"
#include "story/TutorialController.h"
#include "support/SceneFixture.h"
#include "world/FuelPick.h"
#include "world/ItemSpawner.h"
#include "world/NavigatingArrow.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;

// Gives the tests a gameplay scene at a chosen level. A test may call Load more than once; each
// call replaces the scene, so pointers taken before it must not be used after it.
class GameplayStoryTest : public SceneFixture {
 protected:
  // The level goes into the prefs before the scene loads, so that whatever reads LevelCount while
  // starting sees the right one. The two frames let the requested load happen and the new objects
  // run before a test looks at them.
  void Load(int level) {
    PlayerPrefs::SetInt("LevelCount", level);
    engine.LoadScene(1);
    Frames(2);
  }
};

TEST_F(GameplayStoryTest, TheGameFindsTheDialogueAndTheTutorialWhereItLooks) {
  Load(6);
  // The dialogue and the tutorial hang on two different tagged objects, InGameUI and GameUI. The
  // ASSERTs stop the test before a null pointer is used further down.
  GameObject* ui = GameObject::FindWithTag("InGameUI");
  ASSERT_NE(ui, nullptr);
  auto* dialogue = ui->GetComponent<DialogueController>();
  ASSERT_NE(dialogue, nullptr);
  GameObject* hud = GameObject::FindWithTag("GameUI");
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->GetComponent<platform::fps::Tutorial>(), nullptr);
  // The list holds pointers to the fields, so fields of the same reference type are checked in
  // place; each test is only that the reference is set.
  for (auto* box : {&dialogue->dialogueBox, &dialogue->objectiveComplete, &dialogue->instructionPanel,
                    &dialogue->xpTextAnim, &dialogue->timeWait})
    EXPECT_TRUE(*box);
  EXPECT_TRUE(dialogue->audioSource);
  // Every prop and fuel can tells this dialogue.
  for (auto* fuel : engine::FindObjectsOfType<FuelPick>(true)) EXPECT_EQ(fuel->dialogue.Get(), dialogue);
  // Only props that carry a dialogue are collected. The set is compared whole, so a missing prop
  // and an extra one under a new name both fail, while two props sharing a name count once.
  std::set<std::string> props;
  for (auto* prop : engine::FindObjectsOfType<platform::fps::BreakableObject>(true))
    if (prop->dialogueControl) {
      props.insert(prop->gameObject().name);
      EXPECT_EQ(prop->dialogueControl.Get(), dialogue);
      // The tag matters: a prop with another tag bursts and sounds when broken but does not
      // advance the objectives or switch its objects.
      EXPECT_EQ(prop->tag(), "Flesh");
      // Which of these objects is switched depends on the prop's name, but all four have to be set
      // on each of the five props.
      EXPECT_TRUE(prop->laserOff && prop->radarOn && prop->zombieCount && prop->shootParticles);
    }
  EXPECT_EQ(props, (std::set<std::string>{"radar", "laser", "flag", "flag1", "flag2"}));
}

TEST_F(GameplayStoryTest, EveryEnemyCarriesItsSixLootItemsAndAnAllyNone) {
  Load(9);
  int enemies = 0;
  int allies = 0;
  // The argument true brings in inactive objects as well, so templates waiting to be copied are
  // checked along with the enemies in play.
  for (auto* enemy : engine::FindObjectsOfType<platform::ai::EnemyDamage>(true)) {
    const std::string& name = enemy->gameObject().name;
    auto* spawner = enemy->GetComponent<ItemSpawner>();
    // The faction, not the name, separates the two kinds. An ally must have neither the spawner
    // component nor a reference to one.
    if (enemy->ai->faction == platform::ai::EnemyAI::kFriendlyFaction) {
      ++allies;
      EXPECT_EQ(spawner, nullptr) << name;
      EXPECT_FALSE(enemy->itemSpawner) << name;
      EXPECT_FALSE(enemy->dialogueController) << name;  // its death is worth no experience
      continue;
    }
    ++enemies;
    ASSERT_NE(spawner, nullptr) << name;
    EXPECT_EQ(enemy->itemSpawner.Get(), spawner) << name;
    // As built, the spawner is switched off and its items are inactive, so no loot shows on an
    // enemy that has just been placed.
    EXPECT_FALSE(spawner->enabled()) << name;
    EXPECT_TRUE(enemy->dialogueController) << name;
    for (const auto* item : {&spawner->bullet, &spawner->health, &spawner->cash, &spawner->bottle,
                             &spawner->medikit, &spawner->crate}) {
      ASSERT_TRUE(*item) << name;
      EXPECT_FALSE((*item)->activeSelf()) << name;
      // Each item must be a direct child of its enemy. That is what lets a copy of the enemy bring
      // its own items along instead of sharing the template's.
      EXPECT_EQ((*item)->transform().parent(), &enemy->transform()) << name;
    }
  }
  // Guards against a search that finds too little: with no enemies the loop above would pass
  // without checking anything.
  EXPECT_GT(enemies, 50);
  EXPECT_EQ(allies, 2);  // the template and its copy in play
}

TEST_F(GameplayStoryTest, ACopiedTemplateCarriesItsOwnLoot) {
  Load(12);
  for (auto* enemy : engine::FindObjectsOfType<platform::ai::EnemyDamage>(true)) {
    if (enemy->gameObject().name != "barrelTemplate") continue;  // the zombie a pod copies
    // Copying must turn references inside the enemy towards the copy's own parts. A reference
    // still aimed at the template would give a different spawner or parent below.
    GameObject& copy = engine::Instantiate(enemy->gameObject());
    copy.SetActive(true);
    auto* damage = copy.GetComponent<platform::ai::EnemyDamage>();
    auto* spawner = copy.GetComponent<ItemSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(damage->itemSpawner.Get(), spawner);
    EXPECT_FALSE(spawner->enabled());
    EXPECT_EQ(spawner->cash->transform().parent(), &copy.transform());
    // The first template is enough. Reaching the end of the loop means none was found, which has
    // to fail rather than pass silently.
    return;
  }
  FAIL() << "no zombie template";
}

TEST_F(GameplayStoryTest, EachInteriorHasAStartingPointForTheArrow) {
  for (int level : {1, 2}) {
    Load(level);
    int points = 0;
    // The bool adds 0 or 1, so other points may exist in the scene as long as exactly one is
    // active together with its parents.
    for (GameObject* p : GameObject::FindGameObjectsWithTag("StartingPoint"))
      points += p->activeInHierarchy();
    EXPECT_EQ(points, 1) << level;
    auto* arrow = engine::FindObjectOfType<NavigatingArrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->targetToLookAt) << level;
  }
}

// The tap that begins a level and the tutorial's hints lie on the in-play hint layer, which the
// pause, win and lose screens hide; tapped, the tap leaves the screen, its object still active.
TEST_F(GameplayStoryTest, TheTapAndTheHintsGoWithThePauseAndTheTapLeavesOnceTapped) {
  Load(1);
  Seconds(1.0f);
  auto* level = GamePlay_Controller::m_Instance.Get().Get();
  ASSERT_NE(level, nullptr);
  auto* tutorial = engine::FindObjectOfType<TutorialController>();
  ASSERT_NE(tutorial, nullptr);
  GameObject* tap = nullptr;
  // The tap is recognised by the handler it calls, so renaming its object does not break the test.
  for (auto* b : engine::FindObjectsOfType<platform::ui::Button>())
    if (b->handler == "OnTap") tap = &b->gameObject();
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(tutorial->aimTuto->activeInHierarchy());
  level->OnPause();
  Frames(1);
  // Hidden here means through a parent: activeInHierarchy turns false while the object's own flag
  // stays set, and so resuming brings back just what was showing before.
  EXPECT_FALSE(tap->activeInHierarchy());
  EXPECT_FALSE(tutorial->aimTuto->activeInHierarchy());
  EXPECT_TRUE(tutorial->aimTuto->activeSelf()) << "the lesson's own state is kept";
  level->OnResume();
  Frames(1);
  EXPECT_TRUE(tap->activeInHierarchy());
  EXPECT_TRUE(tutorial->aimTuto->activeInHierarchy());

  auto* rect = tap->GetComponent<platform::ui::RectTransform>();
  // Read before the click, because the click starts the slide that changes it. Half a second later
  // the tap must be at least 200 units lower: from y = 0 it must reach -199.999 or less, the last
  // part being float tolerance.
  const float y = rect->anchoredPosition.y;
  EXPECT_TRUE(tap->GetComponent<platform::ui::Button>()->Click());
  Seconds(0.5f);
  EXPECT_TRUE(tap->activeSelf());
  EXPECT_LE(rect->anchoredPosition.y, y - 200.0f + 1e-3f) << "below the canvas";
}

}  // namespace
}  // namespace gz::test
