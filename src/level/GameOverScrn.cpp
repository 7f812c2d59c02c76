/*
 * Fills a level's result screen from the mission records and the saved preferences. Start reads
 * the level number and calls LoadFile, which fetches the records and hands over to ShowMissions;
 * that writes the texts and works out the two totals. The button handlers only show or hide
 * objects. At the end the members are registered with the engine under string names.
 */
#include "level/GameOverScrn.h"

#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "platform/ui/Widgets.h"
#include "progress/MissionRecords.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
using platform::store::SaturatingAdd;

constexpr int kLastLevelWithMissionLines = 20;

using platform::ui::SetText;
using platform::ui::Show;
}  // namespace

void GameOverScrn::Start() {
  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);
  LoadFile();
}

void GameOverScrn::LoadFile() {
  // Written before the load, so the preference is 1 even when no records could be read.
  PlayerPrefs::SetInt(keys::kMissionXML, 1);
  // A missing or broken resource is logged by the loader; the screen then shows only the totals.
  missions = MissionRecords::LoadAndCopy().value_or(platform::xml::Missions{}).missions;
  ShowMissions();
}

void GameOverScrn::ShowMissions() {
  if (const platform::xml::Mission* record = MissionRecords::ForLevel(missions, levelNumber)) {
    // Above level 20 the three mission texts keep what they held before, while the rewards are
    // still filled in.
    if (levelNumber <= kLastLevelWithMissionLines) {
      SetText(mission1, record->mission1);
      SetText(mission2, record->mission2);
      SetText(mission3, record->mission3);
    }
    SetText(cash1, std::to_string(record->cash1));
    SetText(cash2, std::to_string(record->cash2));
    SetText(cash3, std::to_string(record->cash3));
    SetText(xp1, std::to_string(record->xp1));
    SetText(xp2, std::to_string(record->xp2));
    SetText(xp3, std::to_string(record->xp3));
    // One reward tier is taken, not a sum: one completed mission pays the third amount, three pay
    // the first. With cash1 at 300, cash3 at 100 and one mission completed, totalCash becomes 100.
    // Other counts leave both totals as they were.
    switch (missionsCompleted) {
      case 1:
        totalCash = record->cash3;
        totalXp = record->xp3;
        break;
      case 2:
        totalCash = record->cash2;
        totalXp = record->xp2;
        break;
      case 3:
        totalCash = record->cash1;
        totalXp = record->xp1;
        break;
      default:
        break;
    }
  }
  // Pickups come on top of the reward, also when the level has no record: a reward of 100 and 40
  // picked up show 140. The sums are only displayed here, not saved.
  totalCash = SaturatingAdd(totalCash, PlayerPrefs::GetInt(keys::kCashPickups));
  totalXp = SaturatingAdd(totalXp, PlayerPrefs::GetInt(keys::kXpPoints));
  SetText(xpPoints, std::to_string(totalXp));
  SetText(cashPoints, std::to_string(totalCash));
}

// Swaps three objects for continueMissions; winPanel stays open until OnContinue or OnClose.
void GameOverScrn::OnSkip() {
  Show(skipButt, false);
  Show(watchVid, false);
  Show(label, false);
  Show(continueMissions, true);
}

void GameOverScrn::OnContinue() {
  Show(winPanel, false);
}
void GameOverScrn::OnClose() {
  Show(winPanel, false);
}

namespace {
// Initialising this constant is what performs the registration. A string here must change together
// with whatever refers to it by name.
const bool bound = engine::Bind<GameOverScrn>("GameOverScrn")
                       .Field("xpPoints", &GameOverScrn::xpPoints)
                       .Field("cashPoints", &GameOverScrn::cashPoints)
                       .Field("mission1", &GameOverScrn::mission1)
                       .Field("mission2", &GameOverScrn::mission2)
                       .Field("mission3", &GameOverScrn::mission3)
                       .Field("cash1", &GameOverScrn::cash1)
                       .Field("cash2", &GameOverScrn::cash2)
                       .Field("cash3", &GameOverScrn::cash3)
                       .Field("xp1", &GameOverScrn::xp1)
                       .Field("xp2", &GameOverScrn::xp2)
                       .Field("xp3", &GameOverScrn::xp3)
                       .Field("winPanel", &GameOverScrn::winPanel)
                       .Field("continueMissions", &GameOverScrn::continueMissions)
                       .Field("skipButt", &GameOverScrn::skipButt)
                       .Field("watchVid", &GameOverScrn::watchVid)
                       .Field("label", &GameOverScrn::label)
                       .Field("levelNumber", &GameOverScrn::levelNumber)
                       .Field("missions", &GameOverScrn::missions)
                       .Field("totalCash", &GameOverScrn::totalCash)
                       .Field("totalXp", &GameOverScrn::totalXp)
                       .Field("missionsCompleted", &GameOverScrn::missionsCompleted)
                       .Operation("LoadFile", &GameOverScrn::LoadFile)
                       .Operation("ShowMissions", &GameOverScrn::ShowMissions)
                       .Handler("OnSkip", &GameOverScrn::OnSkip)
                       .Handler("OnContinue", &GameOverScrn::OnContinue)
                       .Handler("OnClose", &GameOverScrn::OnClose);
}  // namespace

}  // namespace gz
