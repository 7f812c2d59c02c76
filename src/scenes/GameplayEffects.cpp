// The gameplay scene's cross-promotion panels and the permissions it asks for. The culling
// components ride on the chapter-layout scene's camera: here the level controller owns the far
// distance (10 under a panel, 500 in play), which the scan would undo within a pass.
#include <string>

#include "ads/AdsManager.h"
#include "ads/AndroidPermissionMgr.h"
#include "level/GamePlay_Controller.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
using widgets::ButtonTo;
using widgets::Label;
using widgets::Panel;
using widgets::RefTo;

constexpr engine::Color kPromoColor{0.12f, 0.3f, 0.45f, 0.95f};
// The apps the panels promote; the store's address prefix is a setting.
constexpr const char* kPromotedApps[AdsManager::kPanels] = {
    "com.greyzone.zombiesiege", "com.greyzone.sniperops", "com.greyzone.tankstrike"};
// Asked for once the level is in play, one at a time, every few seconds until granted.
constexpr const char* kPermissions[] = {"android.permission.WRITE_EXTERNAL_STORAGE",
                                        "android.permission.READ_PHONE_STATE"};
constexpr float kPermissionRetrySeconds = 5.0f;

void BuildCrossPromotion(engine::GameObject& hud) {
  auto* level = hud.GetComponent<GamePlay_Controller>();
  engine::GameObject& owner = engine::GameObject::Create("AdsManager", &hud.transform());
  auto& ads = owner.AddComponent<AdsManager>();
  for (int i = 0; i < AdsManager::kPanels; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::GameObject& panel =
        Panel("staticAds" + n, &hud.transform(), {-400.0f + 400.0f * static_cast<float>(i), -250.0f},
              {360.0f, 160.0f}, kPromoColor, false);
    Label("staticAdsTitle" + n, &panel.transform(), {-30.0f, 40.0f}, {260.0f, 50.0f}, "MORE GAMES", 26);
    ButtonTo("linkButton" + n, &panel.transform(), {-70.0f, -40.0f}, {180.0f, 56.0f}, ads, "OnLink" + n,
             "INSTALL");
    ButtonTo("crossButton" + n, &panel.transform(), {140.0f, 50.0f}, {48.0f, 48.0f}, ads, "OnCross", "X");
    ads.staticAds.push_back(RefTo(panel));
    ads.adLink.emplace_back(kPromotedApps[i]);
  }
  if (level) {
    ads.panelLoading = level->loadingScreen;
    ads.panelPause = level->pausePanel;
    ads.panelWin = level->winPanelFinal;
    ads.panelLose = level->loseLabel;
    // The way to the panels: a button at the pause panel's left, clear of its own buttons and of
    // the HUD's controls under it, and one above the loading panel's texts (the panels show over both).
    if (engine::GameObject* pause = level->pausePanel.Get())
      ButtonTo("moreGamesButton", &pause->transform(), {-480.0f, 20.0f}, {240.0f, 60.0f}, ads, "OnMoreGames",
               "MORE GAMES");
    if (engine::GameObject* loading = level->loadingScreen.Get())
      ButtonTo("loadingMoreGamesButton", &loading->transform(), {0.0f, 200.0f}, {240.0f, 60.0f}, ads,
               "OnMoreGames", "MORE GAMES");
  }
}

void StartPermissionWalk() {
  AndroidPermissionMgr* permissions = AndroidPermissionMgr::Instance();
  if (!permissions->permissionList.empty()) return;  // kept across scene loads: filled once a run
  for (const char* p : kPermissions) permissions->permissionList.emplace_back(p);
}

const GameplayPartRegistration effectsPart{80, "effects", [](GameplayAnchors& a) {
                                             if (a.hud) BuildCrossPromotion(*a.hud);
                                             StartPermissionWalk();
                                           }};

}  // namespace
}  // namespace gz::scenes
