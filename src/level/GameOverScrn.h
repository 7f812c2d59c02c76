#pragma once
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"
#include "platform/xml/Missions.h"

namespace gz {
namespace engine = platform::engine;

// The mission result screen: loads the mission records, shows the level's three mission lines
// with their rewards, and the cash and experience totals.
class GameOverScrn final : public engine::Component {
 public:
  engine::Ref<platform::ui::Text> xpPoints, cashPoints;
  engine::Ref<platform::ui::Text> mission1, mission2, mission3;
  engine::Ref<platform::ui::Text> cash1, cash2, cash3;
  engine::Ref<platform::ui::Text> xp1, xp2, xp3;
  engine::Ref<engine::GameObject> winPanel, continueMissions, skipButt, watchVid, label;
  int levelNumber = 0;
  std::vector<platform::xml::Mission> missions;  // the records of the file, level n's at n - 1
  int totalCash = 0;
  int totalXp = 0;
  int missionsCompleted = 0;  // set in the scene, 0 to 3

  void Start() override;

  void LoadFile();
  void ShowMissions();

  void OnSkip();
  void OnContinue();
  void OnClose();
};

}  // namespace gz
