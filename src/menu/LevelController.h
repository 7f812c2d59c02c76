#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;
class MissionController;

// The level-selection panel: pages of 15 level buttons, locks on the levels not yet unlocked,
// finished marks on the completed ones and a glow on the newest playable one.
class LevelController final : public engine::Component {
 public:
  static constexpr int kButtons = 15;    // levels on a page
  static constexpr int kLastPage = 285;  // page start of levels 286-300, the last page

  engine::Ref<engine::GameObject> levelMain, backMain, frontMain, mainScript, bannerContainer, missionPanel;
  engine::Ref<MissionController> missionControl;
  engine::Ref<engine::GameObject> leftButton, rightButton;
  engine::Ref<platform::media::AudioClip> clickSound;
  engine::Ref<engine::GameObject> cam;  // tagged "MainCamera", found at start
  // Element k belongs to the k-th button of the page.
  std::vector<engine::Ref<platform::ui::Text>> text;
  std::vector<engine::Ref<engine::GameObject>> locks, finish_Game, glowLevel;
  engine::Ref<platform::ui::Text> levelCount, cashCount, goldCount, energyCount;

  int levelTemp = 0;     // the level before the page's first button; a multiple of 15
  int unlock = 0;        // the highest unlocked level, as last read
  int levelGlower = -1;  // button of the glow; -1 when none of the page is unlocked

  void Start() override;
  void Update() override;

  void Initial();
  void OnLeft();
  void OnRight();
  void OnBackLevel();
  void OnLevel1();
  void OnLevel2();
  void OnLevel3();
  void OnLevel4();
  void OnLevel5();
  void OnLevel6();
  void OnLevel7();
  void OnLevel8();
  void OnLevel9();
  void OnLevel10();
  void OnLevel11();
  void OnLevel12();
  void OnLevel13();
  void OnLevel14();
  void OnLevel15();

 private:
  void ShowPage();
  void ShowBalances();
  void ChooseLevel(int button);
  void Click();
};

}  // namespace gz
