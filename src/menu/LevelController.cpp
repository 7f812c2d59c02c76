#include "menu/LevelController.h"

#include <algorithm>

#include "menu/MenuUi.h"
#include "menu/MissionController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
using menu::Show;
using menu::ShowAt;

// A stored page start as a page of the selection: a wild value (negative, past the last page, not
// a multiple of 15) shows the nearest page instead of levels that do not exist.
int PageStart(int stored) {
  // Clamping comes first, then rounding down to a page start: 20 gives 15, -4 gives 0 and 999
  // gives 285.
  const int page = std::clamp(stored, 0, LevelController::kLastPage);
  return page - page % LevelController::kButtons;
}

}  // namespace

void LevelController::Start() {
  // Must be read before Initial, whose ShowPage call compares every button with it.
  unlock = PlayerPrefs::GetInt(keys::kLevel);
  levelTemp = PageStart(PlayerPrefs::GetInt(keys::kLevelTemp));
  ShowBalances();
  cam = menu::FindMainCamera();
  Initial();
}

// Only the counters follow the store each frame; locks, marks and the glow wait for the next
// ShowPage.
void LevelController::Update() {
  ShowBalances();
}

void LevelController::ShowBalances() {
  menu::ShowCount(cashCount, keys::kCash);
  menu::ShowCount(goldCount, keys::kGold);
  menu::ShowCount(energyCount, keys::kEnergy);
  // This label shows the highest unlocked level, not the chosen one, which ChooseLevel stores
  // under kLevelCount.
  menu::ShowCount(levelCount, keys::kLevel);
}

void LevelController::Click() {
  menu::Play(cam, clickSound);
}

void LevelController::Initial() {
  levelTemp = PageStart(PlayerPrefs::GetInt(keys::kLevelTemp));
  // Both arrows follow the stored page: paging to the first page hid the left one and paging past
  // the last the right one, and either left hidden would wall the player off from pages.
  Show(leftButton, levelTemp != 0);
  Show(rightButton, true);  // the stored page is never past the last
  ShowPage();
  ShowBalances();
  cam = menu::FindMainCamera();
}

// NOTE: every button is redrawn from scratch: a lock hides the finished mark, and only the newest
// unlocked button glows, so nothing of the page shown before stays behind.
void LevelController::ShowPage() {
  // With 18 stored, levels 16 and 17 on the second page are marked finished, while 18 is open but
  // unmarked.
  const int completedBelow = PlayerPrefs::GetInt(keys::kLevel);
  levelGlower = -1;
  for (int k = 0; k < kButtons; ++k) {
    // Buttons count from 0 here and levels from 1, so button 2 of the page starting at 15 is level
    // 18.
    const int n = levelTemp + k + 1;
    if (platform::ui::Text* label = menu::At(text, k)) label->text = std::to_string(n);
    if (unlock < n) {
      ShowAt(locks, k, true);
      ShowAt(finish_Game, k, false);
      continue;
    }
    ShowAt(locks, k, false);
    // Overwritten by each unlocked button, so the last one wins: button 2 when level 18 is the
    // newest, or button 14 on a page that is fully unlocked.
    levelGlower = k;
    ShowAt(finish_Game, k, n < completedBelow);
  }
  // Needs its own loop, as the glowing button is known only after all 15 were checked; with -1
  // every glow goes off.
  for (int k = 0; k < kButtons; ++k) ShowAt(glowLevel, k, k == levelGlower);
}

void LevelController::OnRight() {
  Click();
  levelGlower = -1;
  levelTemp += kButtons;
  // From 270 the step gives 285, which is still drawn; only a further press goes past the last
  // page and returns without redrawing.
  if (levelTemp > kLastPage) {
    levelTemp = kLastPage + kButtons;  // 300: the right button is gone and the page stays
    Show(rightButton, false);
    return;
  }
  Show(leftButton, true);
  // Read again so that ShowPage locks the new page by the current progress.
  unlock = PlayerPrefs::GetInt(keys::kLevel);
  ShowPage();
}

void LevelController::OnLeft() {
  Click();
  levelGlower = -1;
  // The left button is hidden on the first page; a press there anyway stays on it.
  levelTemp = std::max(0, levelTemp - kButtons);
  // Stepping from 15 to 0 hides the button; any later page shows it.
  Show(leftButton, levelTemp != 0);
  if (levelTemp <= kLastPage) Show(rightButton, true);
  ShowPage();
}

void LevelController::OnBackLevel() {
  Click();
  // Resets the page before the panel is hidden, so it is already drawn when the panel is next
  // shown.
  Initial();
  Show(levelMain, false);
  Show(backMain, true);
  Show(frontMain, true);
  Show(mainScript, true);
  Show(bannerContainer, true);
}

void LevelController::ChooseLevel(int button) {
  Click();
  // Past the last page (the right press there only hides its button) the last page is still the
  // one shown, and no level above 300 is chosen.
  const int level = std::min(levelTemp, kLastPage) + button;
  if (PlayerPrefs::GetInt(keys::kLevel) < level) return;  // locked: only the click
  PlayerPrefs::SetInt(keys::kLevelCount, level);
  if (MissionController* mission = missionControl.Get()) mission->Start();
  Show(levelMain, false);
  Show(missionPanel, true);
}

void LevelController::OnLevel1() {
  ChooseLevel(1);
}
void LevelController::OnLevel2() {
  ChooseLevel(2);
}
void LevelController::OnLevel3() {
  ChooseLevel(3);
}
void LevelController::OnLevel4() {
  ChooseLevel(4);
}
void LevelController::OnLevel5() {
  ChooseLevel(5);
}
void LevelController::OnLevel6() {
  ChooseLevel(6);
}
void LevelController::OnLevel7() {
  ChooseLevel(7);
}
void LevelController::OnLevel8() {
  ChooseLevel(8);
}
void LevelController::OnLevel9() {
  ChooseLevel(9);
}
void LevelController::OnLevel10() {
  ChooseLevel(10);
}
void LevelController::OnLevel11() {
  ChooseLevel(11);
}
void LevelController::OnLevel12() {
  ChooseLevel(12);
}
void LevelController::OnLevel13() {
  ChooseLevel(13);
}
void LevelController::OnLevel14() {
  ChooseLevel(14);
}
void LevelController::OnLevel15() {
  ChooseLevel(15);
}

namespace {
// The quoted names are independent of the C++ ones: renaming a member leaves its bound name as it
// was, and a new button needs its own handler entry here.
const bool bound = engine::Bind<LevelController>("LevelController")
                       .Field("levelMain", &LevelController::levelMain)
                       .Field("backMain", &LevelController::backMain)
                       .Field("frontMain", &LevelController::frontMain)
                       .Field("mainScript", &LevelController::mainScript)
                       .Field("bannerContainer", &LevelController::bannerContainer)
                       .Field("missionPanel", &LevelController::missionPanel)
                       .Field("missionControl", &LevelController::missionControl)
                       .Field("leftButton", &LevelController::leftButton)
                       .Field("rightButton", &LevelController::rightButton)
                       .Field("clickSound", &LevelController::clickSound)
                       .Field("cam", &LevelController::cam)
                       .Field("text", &LevelController::text)
                       .Field("locks", &LevelController::locks)
                       .Field("finish_Game", &LevelController::finish_Game)
                       .Field("glowLevel", &LevelController::glowLevel)
                       .Field("levelCount", &LevelController::levelCount)
                       .Field("cashCount", &LevelController::cashCount)
                       .Field("goldCount", &LevelController::goldCount)
                       .Field("energyCount", &LevelController::energyCount)
                       .Field("levelTemp", &LevelController::levelTemp)
                       .Field("unlock", &LevelController::unlock)
                       .Field("levelGlower", &LevelController::levelGlower)
                       .Operation("Start", &LevelController::Start)
                       .Operation("Initial", &LevelController::Initial)
                       .Handler("OnLeft", &LevelController::OnLeft)
                       .Handler("OnRight", &LevelController::OnRight)
                       .Handler("OnBackLevel", &LevelController::OnBackLevel)
                       .Handler("OnLevel1", &LevelController::OnLevel1)
                       .Handler("OnLevel2", &LevelController::OnLevel2)
                       .Handler("OnLevel3", &LevelController::OnLevel3)
                       .Handler("OnLevel4", &LevelController::OnLevel4)
                       .Handler("OnLevel5", &LevelController::OnLevel5)
                       .Handler("OnLevel6", &LevelController::OnLevel6)
                       .Handler("OnLevel7", &LevelController::OnLevel7)
                       .Handler("OnLevel8", &LevelController::OnLevel8)
                       .Handler("OnLevel9", &LevelController::OnLevel9)
                       .Handler("OnLevel10", &LevelController::OnLevel10)
                       .Handler("OnLevel11", &LevelController::OnLevel11)
                       .Handler("OnLevel12", &LevelController::OnLevel12)
                       .Handler("OnLevel13", &LevelController::OnLevel13)
                       .Handler("OnLevel14", &LevelController::OnLevel14)
                       .Handler("OnLevel15", &LevelController::OnLevel15);
}  // namespace

}  // namespace gz
