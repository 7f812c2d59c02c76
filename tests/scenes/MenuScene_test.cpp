// The menu scene's entry and the hand-over to and from the gameplay scene.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "level/GamePlay_Controller.h"
#include "level/LoadingController.h"
#include "level/MainUIController.h"
#include "menu/LevelController.h"
#include "menu/MainMenuUI.h"
#include "menu/MissionController.h"
#include "menu/WeaponController.h"
#include "menu/WeaponSelection.h"
#include "menu/WeaponUpgradation.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

// Opens the menu scene on demand. What Menu returns belongs to the scene just loaded and must not
// be used after another load.
class MenuSceneTest : public SceneFixture {
 protected:
  // The null check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  MainUIController& Menu() {
    // Loads the menu unless scene 0 is active with a load already waiting, in which case the next
    // frame carries that load out. With the menu open and nothing waiting it loads again, which is
    // how a test gets a second visit.
    if (engine.ActiveSceneIndex() != 0 || !engine.SceneLoadPending()) engine.LoadScene(0);
    Frames(1);
    auto* menu = engine::FindObjectOfType<MainUIController>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
};

TEST_F(MenuSceneTest, AFreshMenuOpensAtTheMainPage) {
  MainUIController& menu = Menu();
  // activeInHierarchy also covers the parents, so a panel switched on inside a hidden screen would
  // not count as open.
  EXPECT_TRUE(menu.Main1->activeInHierarchy());
  EXPECT_TRUE(menu.Main2->activeInHierarchy());
  EXPECT_FALSE(menu.MissionPanel->activeInHierarchy());
}

TEST_F(MenuSceneTest, ARestartReopensTheMissionScreenOnce) {
  PlayerPrefs::SetInt("LevelCount", 3);
  engine.LoadScene(1);
  Frames(2);
  // The restart goes by way of the menu: it asks for scene 0, and the next frame performs the
  // load.
  GamePlay_Controller::m_Instance->Get()->OnRestart();
  Frames(1);
  ASSERT_EQ(engine.ActiveSceneIndex(), 0);
  auto* menu = engine::FindObjectOfType<MainUIController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->MissionPanel->activeInHierarchy());
  EXPECT_FALSE(menu->Main1->activeInHierarchy());
  EXPECT_FALSE(menu->bannerController->activeInHierarchy());
  // A second visit to the menu without a new restart. The request to reopen the mission screen
  // must have been used up by the first visit, so the main page shows again.
  MainUIController& again = Menu();
  EXPECT_FALSE(again.MissionPanel->activeInHierarchy());
  EXPECT_TRUE(again.Main1->activeInHierarchy());
}

TEST_F(MenuSceneTest, TheLoadingPanelLeadsIntoTheLevel) {
  PlayerPrefs::SetInt("LevelCount", 2);
  Menu();
  // The loader's object is inactive until loading begins, hence the search with true.
  auto* loader = engine::FindObjectOfType<LoadingController>(true);
  ASSERT_NE(loader, nullptr);
  ASSERT_GE(loader->guidanceText.size(), 5u);
  // The test opens the panel directly instead of walking through the menu. The panel and the
  // loader's own object are each switched on, and the guidance line is then checked through its
  // parents.
  engine::GameObject::Find("UIMain")->transform().Find("loadingPanel")->gameObject().SetActive(true);
  loader->gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(loader->guidanceText[1]->activeInHierarchy());
  Seconds(3.1f);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

// One object serves the fields of several screens that mean the same thing (the home screen's
// halves, the banner, the mission panel, the energy offer, the upgrade panel, the shop tabs);
// it carries the entry controller's name.
const std::map<std::string, std::string> kSharedNames = {
    {"MainMenuUI.MainPanel1", "Main1"},
    {"MainMenuUI.MainPanel2", "Main2"},
    {"MainMenuUI.MainScript", "MainS"},
    {"MainMenuUI.bannerContainer", "bannerController"},
    {"MainMenuUI.riflePanel", "rifles"},
    {"MainMenuUI.asaultP", "rifles2"},
    {"MainMenuUI.sniperPanel", "snipers"},
    {"MainMenuUI.sniperP", "sniper2"},
    {"MainMenuUI.elitePanel", "shots"},
    {"MainMenuUI.eliteP", "shot2"},
    {"LevelController.levelMain", "LevelPanel"},
    {"LevelController.backMain", "Main1"},
    {"LevelController.frontMain", "Main2"},
    {"LevelController.mainScript", "MainS"},
    {"LevelController.bannerContainer", "bannerController"},
    {"LevelController.missionPanel", "MissionPanel"},
    {"LevelController.missionControl", "MissionPanel"},
    {"MissionController.missionPanel", "MissionPanel"},
    {"MissionController.levelPanel", "LevelPanel"},
    {"MissionController.levelControl", "LevelPanel"},
    {"MissionController.bannerContainer", "bannerController"},
    {"MissionController.energyBuy", "energyPanel"},
    {"WeaponController.weaponUpgrade", "RupgradePanel"},
    {"WeaponUpgradation.weaponUpPanel", "RupgradePanel"},
    {"WeaponUpgradation.energyBuy", "energyPanel"},
};
// Found at run time.
// Found at start, or declared for the scene and read by nothing (the upgrade screen's).
const std::set<std::string> kNotBuiltHere = {
    "cam",          "m_Instance",  "energyTime",    "damageB",     "burstB", "bulletsB", "rangeB",
    "damageSelect", "burstSelect", "bulletsSelect", "rangeSelect", "main1",  "main2",    "fullEne"};

// Gives the name a reference is judged by: an object's own, that of the object a component sits
// on, or that of an audio clip. A null or another kind of target falls through every cast and
// yields an empty name, which matches no field.
std::string NameOf(engine::Object* target) {
  if (const auto* g = dynamic_cast<engine::GameObject*>(target)) return g->name;
  if (const auto* c = dynamic_cast<engine::Component*>(target)) return c->gameObject().name;
  if (const auto* clip = dynamic_cast<platform::media::AudioClip*>(target)) return clip->name;
  return {};
}

TEST_F(MenuSceneTest, EveryReferenceOfTheMenuControllersIsSetAndNamedAfterItsField) {
  Menu();
  // Searched with true, because most of these screens are closed when the menu opens.
  const std::pair<const char*, engine::Component*> controllers[] = {
      {"MainMenuUI", engine::FindObjectOfType<MainMenuUI>(true)},
      {"LevelController", engine::FindObjectOfType<LevelController>(true)},
      {"MissionController", engine::FindObjectOfType<MissionController>(true)},
      {"WeaponController", engine::FindObjectOfType<WeaponController>(true)},
      {"WeaponUpgradation", engine::FindObjectOfType<WeaponUpgradation>(true)},
      {"WeaponSelection", engine::FindObjectOfType<WeaponSelection>(true)}};
  for (const auto& [className, component] : controllers) {
    ASSERT_NE(component, nullptr) << className;
    const engine::ClassInfo* info = engine::Reflection::Find(className);
    ASSERT_NE(info, nullptr);
    for (const auto& m : info->members) {
      // Passes over handlers, plain values that refer to nothing, and the fields listed above.
      // That list goes by field name alone, so an entry applies to all six controllers.
      if (m.kind != engine::MemberKind::Field || !m.refTargets || kNotBuiltHere.count(m.name)) continue;
      const std::string field = std::string(className) + "." + m.name;
      const auto targets = m.refTargets(component);
      // A reference array has to hold at least one entry, and each entry must be set.
      ASSERT_FALSE(targets.empty()) << field;
      for (engine::Object* t : targets) EXPECT_NE(t, nullptr) << field << " is not set";
      // Names are compared for single references only; the entries of an array cannot all be
      // called after their field. An unset reference has already been reported, so it is not
      // reported a second time.
      if (m.type != "ref" || !targets.front()) continue;
      const auto shared = kSharedNames.find(field);
      // LevelController.backMain has an entry in the table, so its object must be called Main1. A
      // field without an entry must point at an object with the field's own name.
      EXPECT_EQ(NameOf(targets.front()), shared != kSharedNames.end() ? shared->second : m.name) << field;
    }
  }
}

TEST_F(MenuSceneTest, ButtonArraysHoldOneEntryPerWeaponAndLevel) {
  Menu();
  auto* shop = engine::FindObjectOfType<WeaponController>(true);
  // Seven entries each for rifles and shots and four for snipers make 18, the number of weapons in
  // the preview below.
  for (const auto* list : {&shop->rifleBuy, &shop->rifleEquip, &shop->rifleEquiped, &shop->rifleUpgrade,
                           &shop->shotBuy, &shop->shotEquip, &shop->shotEquiped, &shop->shotUpgrade})
    EXPECT_EQ(list->size(), 7u);
  for (const auto* list : {&shop->sniperBuy, &shop->sniperEquip, &shop->sniperEquiped, &shop->sniperUpgrade})
    EXPECT_EQ(list->size(), 4u);
  auto* levels = engine::FindObjectOfType<LevelController>(true);
  EXPECT_EQ(levels->text.size(), 15u);
  for (const auto* list : {&levels->locks, &levels->finish_Game, &levels->glowLevel})
    EXPECT_EQ(list->size(), 15u);
  auto* preview = engine::FindObjectOfType<WeaponSelection>(true);
  EXPECT_EQ(preview->weapons.size(), 18u);
  // The size alone would not notice a changed order. These three names pin positions near the
  // start, in the later part and at the end, so a shifted list fails.
  EXPECT_EQ(preview->weapons[1]->name, "AK47");
  EXPECT_EQ(preview->weapons[17]->name, "XM1014");
  EXPECT_EQ(preview->weapons[13]->name, "M82A1");
}

// Every button of the menu reaches a bound handler by its name.
TEST_F(MenuSceneTest, EveryButtonIsBoundToAHandlerOfItsTarget) {
  Menu();
  // A std::function, because the lambda calls itself for each child and needs a name to do so.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& g) {
    // A button without a target calls nothing, so it has no handler name to check.
    if (auto* b = g.GetComponent<platform::ui::Button>(); b && b->target.Get()) {
      // Handlers are bound by string, so a misspelt name still compiles; looking it up on the
      // target's class is what reveals it.
      const engine::MemberInfo* member = engine::Reflection::MemberOf(b->target.Get(), b->handler);
      EXPECT_NE(member, nullptr) << g.name << " -> " << b->handler;
    }
    // Applies to every object under UIMain, not only to buttons.
    EXPECT_NE(g.GetComponent<platform::ui::RectTransform>(), nullptr) << g.name << " is not placed";
    for (auto* child : g.transform().Children()) walk(child->gameObject());
  };
  walk(*engine::GameObject::Find("UIMain"));
}

TEST_F(MenuSceneTest, TheMainCameraCarriesTheMenusAudioSource) {
  Menu();
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name, "MainCamera");
  EXPECT_NE(camera->GetComponent<platform::media::AudioSource>(), nullptr);
  // This field is filled at run time and is therefore left out of the reference test above; here
  // it is checked against the tagged camera.
  EXPECT_EQ(engine::FindObjectOfType<MainMenuUI>()->cam.Get(), camera);
}

}  // namespace
}  // namespace gz::test
