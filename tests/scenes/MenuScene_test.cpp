// The menu scene's entry and the hand-over to and from the gameplay scene.
#include <gtest/gtest.h>

#include "level/GamePlay_Controller.h"
#include "level/LoadingController.h"
#include "level/MainUIController.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

class MenuSceneTest : public SceneFixture {
 protected:
  MainUIController& Menu() {
    if (engine.ActiveSceneIndex() != 0 || !engine.SceneLoadPending()) engine.LoadScene(0);
    Frames(1);
    auto* menu = engine::FindObjectOfType<MainUIController>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
};

TEST_F(MenuSceneTest, AFreshMenuOpensAtTheMainPage) {
  MainUIController& menu = Menu();
  EXPECT_TRUE(menu.Main1->activeInHierarchy());
  EXPECT_TRUE(menu.Main2->activeInHierarchy());
  EXPECT_FALSE(menu.MissionPanel->activeInHierarchy());
}

TEST_F(MenuSceneTest, ARestartReopensTheMissionScreenOnce) {
  PlayerPrefs::SetInt("LevelCount", 3);
  engine.LoadScene(1);
  Frames(2);
  GamePlay_Controller::m_Instance->Get()->OnRestart();
  Frames(1);
  ASSERT_EQ(engine.ActiveSceneIndex(), 0);
  auto* menu = engine::FindObjectOfType<MainUIController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->MissionPanel->activeInHierarchy());
  EXPECT_FALSE(menu->Main1->activeInHierarchy());
  EXPECT_FALSE(menu->bannerController->activeInHierarchy());
  MainUIController& again = Menu();
  EXPECT_FALSE(again.MissionPanel->activeInHierarchy());
  EXPECT_TRUE(again.Main1->activeInHierarchy());
}

TEST_F(MenuSceneTest, TheLoadingPanelLeadsIntoTheLevel) {
  PlayerPrefs::SetInt("LevelCount", 2);
  Menu();
  auto* loader = engine::FindObjectOfType<LoadingController>(true);
  ASSERT_NE(loader, nullptr);
  ASSERT_GE(loader->guidanceText.size(), 5u);
  engine::GameObject::Find("UIMain")->transform().Find("loadingPanel")->gameObject().SetActive(true);
  loader->gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(loader->guidanceText[1]->activeInHierarchy());
  Seconds(3.1f);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace gz::test
