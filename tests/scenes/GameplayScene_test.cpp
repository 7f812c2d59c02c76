// The gameplay scene as built: names, sizes and wiring that the level controller relies on.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "level/CountDown.h"
#include "level/GameOverScrn.h"
#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/ColorGrading.h"
#include "platform/fps/MouseLook.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;

// Loads the scene for one level and hands out its controller, on which most of these tests are
// built.
class GameplaySceneTest : public SceneFixture {
 protected:
  // The level goes into the preferences first, so it is there when the scene's objects start. One
  // frame then runs before the controller is taken from its static m_Instance.
  GamePlay_Controller& Load(int level) {
    PlayerPrefs::SetInt("LevelCount", level);
    engine.LoadScene(1);
    Frames(1);
    GamePlay_Controller* c = GamePlay_Controller::m_Instance->Get();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Visits g itself and then each child's subtree, depth first, so a parent is seen before its
  // children.
  static void Walk(GameObject& g, const std::function<void(GameObject&)>& visit) {
    visit(g);
    for (auto* child : g.transform().Children()) Walk(child->gameObject(), visit);
  }
};

TEST_F(GameplaySceneTest, PlayerCameraAndHudCarryTheirTagsAndParts) {
  Load(1);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->layer, 11);
  EXPECT_NE(player->GetComponent<platform::physics::CapsuleCollider>(), nullptr);
  EXPECT_NE(player->GetComponent<platform::fps::PlayerController>(), nullptr);
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<platform::media::Camera>(), nullptr);
  EXPECT_NE(camera->GetComponent<platform::fps::ColorGrading>(), nullptr);
  EXPECT_NE(camera->GetComponent<platform::media::AudioSource>(), nullptr);
  // "CameraMain" is a tag of its own beside "MainCamera": the object found by the first holds the
  // look control, the one found by the second the camera, colour grading and audio source.
  GameObject* look = GameObject::FindWithTag("CameraMain");
  ASSERT_NE(look, nullptr);
  EXPECT_NE(look->GetComponent<platform::fps::MouseLook>(), nullptr);
  GameObject* hud = GameObject::FindWithTag("GameUI");
  ASSERT_NE(hud, nullptr);
  // The controller sits on the HUD object itself, and the static instance has to be that same
  // component.
  EXPECT_EQ(hud->GetComponent<GamePlay_Controller>(), GamePlay_Controller::m_Instance->Get());
}

// Every object a field refers to is named after the field.
TEST_F(GameplaySceneTest, ReferencedObjectsAreNamedAfterTheirFields) {
  GamePlay_Controller& c = Load(1);
  const engine::ClassInfo* info = engine::Reflection::Find("GamePlay_Controller");
  ASSERT_NE(info, nullptr);
  // These references are exempt from the naming rule, so a new field that is not named after its
  // object has to be added here.
  const std::set<std::string> foundAtRunTime = {"pauserCam",  "slowMoColor",   "mouseSensComponent",
                                                "playerMain", "playerWeapons", "m_Instance"};
  // Walks the controller's reflected members, so a reference bound later is checked without a
  // change to this test.
  for (const auto& m : info->members) {
    if (m.type != "ref" || foundAtRunTime.count(m.name)) continue;
    const auto targets = m.refTargets(&c);
    ASSERT_EQ(targets.size(), 1u);
    engine::Object* target = targets.front();
    ASSERT_NE(target, nullptr) << m.name << " is not set";
    // A reference may point at a GameObject or at a component. One of the two casts succeeds, and
    // a component is judged by the name of the object it sits on.
    const auto* object = dynamic_cast<GameObject*>(target);
    const auto* component = dynamic_cast<engine::Component*>(target);
    const std::string& name = object ? object->name : component->gameObject().name;
    EXPECT_EQ(name, m.name);
  }
}

TEST_F(GameplaySceneTest, ArraysHoldTheStartsAndGroupsTheLevelsNeed) {
  GamePlay_Controller& c = Load(1);
  EXPECT_EQ(c.playerSpawn1.size(), 10u);
  EXPECT_EQ(c.playerSpawn2.size(), 10u);
  ASSERT_EQ(c.enemiesSpawn1.size(), 7u);
  ASSERT_EQ(c.enemiesSpawn2.size(), 7u);
  ASSERT_EQ(c.staticEnemies1.size(), 5u);
  ASSERT_EQ(c.staticEnemies2.size(), 5u);
  // Counts with inactive objects included, as groups that are not in play are asleep.
  const auto enemies = [](const engine::Ref<GameObject>& group) {
    return group->GetComponentsInChildren<platform::ai::EnemyDamage>(true).size();
  };
  // Both variants grow alike, from 4 enemies in group 0 to 10 in group 6.
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(enemies(c.enemiesSpawn1[k]), k + 4);
    EXPECT_EQ(enemies(c.enemiesSpawn2[k]), k + 4);
  }
  // Odd levels use the first variant, even ones the second; each group meets its level's target.
  constexpr std::size_t kTargets[] = {1, 2, 3, 3, 4, 4, 5, 6, 6, 6};
  // Two levels share an index, one in each variant. Level 5 is odd and takes staticEnemies1[2],
  // level 6 takes staticEnemies2[2], since (6 - 1) / 2 rounds down to 2; both need 4 enemies, from
  // kTargets[4] and kTargets[5].
  for (std::size_t level = 1; level <= 10; ++level) {
    const auto& groups = level % 2 == 1 ? c.staticEnemies1 : c.staticEnemies2;
    EXPECT_EQ(enemies(groups[(level - 1) / 2]), kTargets[level - 1]) << level;
  }
}

// Checked on this subsystem's objects; the parts of other subsystems check their own.
TEST_F(GameplaySceneTest, UiHasRectTransformsAndWorldObjectsFittingColliders) {
  GamePlay_Controller& c = Load(1);
  const engine::ClassInfo* info = engine::Reflection::Find("GamePlay_Controller");
  EXPECT_NE(c.gameObject().GetComponent<platform::ui::RectTransform>(), nullptr);
  for (const auto& m : info->members) {
    // Only single references that are fields pass; arrays and members of another kind are left
    // out.
    if (m.type != "ref" || m.kind != engine::MemberKind::Field) continue;
    const auto targets = m.refTargets(&c);
    auto* object = dynamic_cast<GameObject*>(targets.front());
    auto* component = dynamic_cast<engine::Component*>(targets.front());
    if (!object && component) object = &component->gameObject();
    // Keeps what hangs below the controller's own object, which is the UI. References into the
    // world are skipped, as they need no RectTransform.
    if (!object || !object->transform().IsChildOf(c.transform())) continue;
    Walk(*object,
         [](GameObject& g) { EXPECT_NE(g.GetComponent<platform::ui::RectTransform>(), nullptr) << g.name; });
  }
  const auto world = [](GameObject& g) {
    // Only this builder's objects: other parts hang theirs on the interiors too.
    static const std::set<std::string> kOwn = {"Floor", "WallLeft", "WallRight", "Crate", "Smoke", "Head"};
    // rfind with position 0 matches at the start of the name only, so it works as a prefix test
    // and lets numbered names through.
    if (!kOwn.count(g.name) && g.name.rfind("EnemyDamage", 0) != 0 && g.name.rfind("playerSpawn", 0) != 0)
      return;
    auto* mesh = g.GetComponent<platform::media::MeshRenderer>();
    auto* collider = g.GetComponent<platform::physics::Collider>();
    // Mesh and collider go together: an object with both passes, and so does one with neither,
    // while one that has only a mesh or only a collider fails.
    EXPECT_EQ(mesh != nullptr, collider != nullptr) << g.name;
  };
  // Goes through the engine's whole object list, which leaves out dead objects but not inactive
  // ones, so sleeping groups are walked too. The test for a missing parent picks the root where a
  // child has the same name.
  for (const char* root : {"Static_Interior1", "Static_Interior2", "Props_Inter_Normal", "Props_Inter_High",
                           "Particles_Inter_Normal", "Particles_Inter_High", "playerSpawn1", "playerSpawn2",
                           "enemiesSpawn1", "enemiesSpawn2", "staticEnemies1", "staticEnemies2"})
    for (const auto& object : engine.Objects())
      if (object->IsAlive() && object->name == root && !object->transform().parent()) Walk(*object, world);
  GameObject* player = GameObject::FindWithTag("Player");
  EXPECT_NE(player->GetComponent<platform::media::MeshRenderer>(), nullptr);
  // The name filter above may pass over an enemy, so the spawn groups are checked directly for
  // their mesh and for layer 13.
  for (const auto& group : c.enemiesSpawn1)
    for (auto* enemy : group->GetComponentsInChildren<platform::ai::EnemyDamage>(true)) {
      EXPECT_NE(enemy->GetComponent<platform::media::MeshRenderer>(), nullptr);
      EXPECT_EQ(enemy->gameObject().layer, 13);
    }
}

// Every button in the scene calls a handler its target binds.
TEST_F(GameplaySceneTest, EveryButtonReachesABoundHandler) {
  Load(1);
  int buttons = 0;
  // Inactive buttons are included, since many panels are hidden when the scene starts.
  for (auto* button : engine::FindObjectsOfType<platform::ui::Button>(true)) {
    // A button without a handler name has nothing to call by name and is not counted.
    if (button->handler.empty()) continue;
    ++buttons;
    ASSERT_NE(button->target.Get(), nullptr) << button->name();
    // Follows the path of a click: from the target's runtime type to its class information, then
    // to the member named by the handler string.
    const engine::ClassInfo* info = engine::Reflection::Find(button->target->Type());
    ASSERT_NE(info, nullptr) << button->name();
    const engine::MemberInfo* m = info->Find(button->handler);
    ASSERT_NE(m, nullptr) << button->name() << " -> " << button->handler;
    // Finding the name is not enough, because fields are members too; call is what makes the
    // member usable as a handler.
    EXPECT_TRUE(m->call) << button->handler;
  }
  EXPECT_GT(buttons, 20);
}

TEST_F(GameplaySceneTest, TheTimerAndTheResultScreenAreInPlace) {
  GamePlay_Controller& c = Load(4);
  const auto* timer = engine::FindObjectOfType<CountDown>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->text->text, "3:59");
  // Searched with inactive objects included, because the screen lies inside the win panel, which
  // is not shown until the level is won.
  auto* result = engine::FindObjectOfType<GameOverScrn>(true);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->gameObject().transform().IsChildOf(c.winPanelFinal->transform()));
}

// Level 12 with a mission size of 3: one group of 7 is live and meeting it wins the level.
TEST_F(GameplaySceneTest, ALevelFrom11IsWonByItsLiveGroup) {
  // Both values are stored before Load so that they are in place when the scene starts. "level" is
  // the progress that a win moves on, while "LevelCount", set by Load, is the level being played;
  // both are 12 here.
  PlayerPrefs::SetInt("TotalMission", 3);
  PlayerPrefs::SetInt("level", 12);
  GamePlay_Controller& c = Load(12);
  Frames(1);
  EXPECT_EQ(c.totalEnemiesToKill, 7);
  // The return value is the number of enemies killed. It equals the target of 7, so no enemy
  // outside the one live group was in play.
  EXPECT_EQ(platform::ai::KillLiveEnemies(100), 7);
  // Scene time has to pass between the last kill and the checks, which read the panel and the
  // values stored by the win.
  Seconds(4.2f);
  EXPECT_TRUE(c.winPanelFinal->activeInHierarchy());
  // The progress moves from 12 to 13, one past the level just played.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 13);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 124);
  // The result screen started with the win panel.
  EXPECT_EQ(PlayerPrefs::GetInt("MissionXML"), 1);
}

TEST_F(GameplaySceneTest, TheSensitivitySliderAdjustsTheLook) {
  GamePlay_Controller& c = Load(6);
  Frames(1);
  // SetValue notifies, which SetValueWithoutNotify would not, and the change reaches two places:
  // the look gets the scaled value, 2.0 for 0.25, while the preference keeps the bar's own 0.25.
  c.mouseSensitivityBar->SetValue(0.25f);
  EXPECT_FLOAT_EQ(c.mouseSensComponent->sensitivity, 2.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MouseSensitivity"), 0.25f);
}

}  // namespace
}  // namespace gz::test
