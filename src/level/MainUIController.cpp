/*
 * Start picks the opening page from stored preferences alone. It settles the tutorial and rating
 * marks first, then restores the time scale, and finally branches on the in-game flag. That flag
 * is the message from the previous scene, and reading it here also consumes it.
 */
#include "level/MainUIController.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

using platform::ui::Show;
}  // namespace

void MainUIController::Start() {
  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);
  // The fifth tutorial's key speaks for all of them, and only -1 counts as finished.
  const bool tutorialsDone = PlayerPrefs::GetInt(keys::TutorialKey(5)) == -1;
  if (levelNumber == 5 && tutorialsDone) Show(mainTuto, false);
  if (tutorialsDone) {
    Show(rateUsGlow, true);
    Show(mainTuto, false);
  }
  // The time scale outlives a scene change, so a level left while paused would otherwise freeze
  // the menu.
  engine::Time::SetTimeScale(1.0f);
  if (PlayerPrefs::GetInt(keys::kInGame) == 1) {
    // Cleared at once, so that the next load of this scene opens the main page.
    PlayerPrefs::SetInt(keys::kInGame, 0);
    Show(Main1, false);
    Show(Main2, false);
    Show(MissionPanel, true);
    Show(bannerController, false);
  } else {
    Show(Main1, true);
    Show(Main2, true);
    Show(MainS, true);
  }
}

namespace {
const bool bound = engine::Bind<MainUIController>("MainUIController")
                       .Field("MissionPanel", &MainUIController::MissionPanel)
                       .Field("Main1", &MainUIController::Main1)
                       .Field("Main2", &MainUIController::Main2)
                       .Field("MainS", &MainUIController::MainS)
                       .Field("bannerController", &MainUIController::bannerController)
                       .Field("mainTuto", &MainUIController::mainTuto)
                       .Field("rateUsGlow", &MainUIController::rateUsGlow)
                       .Field("levelNumber", &MainUIController::levelNumber);
}  // namespace

}  // namespace gz
