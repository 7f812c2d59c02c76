// MainMenuUI: the reward strip (lottery). Its per-frame steps run from MainMenuUI::Update.
#include "level/PrefKeys.h"
#include "menu/MainMenuUI.h"
#include "menu/MenuUi.h"
#include "platform/engine/PlayerPrefs.h"

namespace gz {

void MainMenuUI::UpdateLottery() {
  menu::Show(RedDot, engine::PlayerPrefs::GetInt(keys::kAdLottery) > 0);
  CheckCanScroll();
}

void MainMenuUI::CheckCanScroll() {}

}  // namespace gz
