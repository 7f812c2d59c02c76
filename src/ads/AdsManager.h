#pragma once
#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/RunStatic.h"

namespace gz {
namespace engine = platform::engine;

// The three cross-promotion panels (static ads for other apps, each opening its store page) and
// whether the device is online.
class AdsManager final : public engine::Component {
 public:
  static constexpr int kPanels = 3;

  std::vector<engine::Ref<engine::GameObject>> staticAds;  // one per promoted app
  std::vector<std::string> adLink;                         // store package identifiers, one per panel
  bool internetAvailable = false;
  engine::Ref<engine::GameObject> panelLoading;
  engine::Ref<engine::GameObject> panelPause;
  engine::Ref<engine::GameObject> panelWin;
  engine::Ref<engine::GameObject> panelLose;
  // Ad identifiers and statics the placements once used; kept for the scenes that set them.
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedId;
  static inline thread_local engine::RunStatic<bool> once{true};
  static inline thread_local engine::RunStatic<int> randomer{4};

  void Start() override;
  bool CheckInternet();

  void OnLink1() { OpenPanelLink(0); }
  void OnLink2() { OpenPanelLink(1); }
  void OnLink3() { OpenPanelLink(2); }
  void OnCross();
  // The "MORE GAMES" button of the pause and loading panels: shows the three panels.
  void OnMoreGames();

  // Ad placements the cross-promotion build no longer serves.
  void ShowLoadingScreenAd() {}
  void ShowLevelCompleteAd() {}
  void ShowPauseAd() {}
  void ShowFailAd() {}
  void ShowBanner() {}
  void HideBanner() {}
  void InitializeAds() {}

 private:
  void OpenPanelLink(int panel);
};

}  // namespace gz
