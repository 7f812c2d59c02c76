/*
 * Shows and hides the cross-promotion panels, opens their store pages and notes whether the device
 * has been online. OnMoreGames shows the panels; a link handler passes its index to OpenPanelLink,
 * which hides that one panel, while OnCross hides them all. Both ways of closing may set the time
 * scale back to 1, depending on which other panel is active.
 */
#include "ads/AdsManager.h"

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Settings.h"

namespace gz {
namespace {

// An empty reference counts as inactive, so scenes without that panel need no special case.
bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* g = object.Get();
  return g && g->activeInHierarchy();
}

}  // namespace

void AdsManager::Start() {
  if (engine::Engine::Current().os().network.IsReachable()) internetAvailable = true;
}

bool AdsManager::CheckInternet() {
  if (!engine::Engine::Current().os().network.IsReachable()) return false;
  // Set on success and not cleared on failure: the field remembers that a connection was seen,
  // while the return value tells the present state.
  internetAvailable = true;
  return true;
}

void AdsManager::OpenPanelLink(int panel) {
  // A negative panel becomes a huge index here and fails both size checks below, so it opens and
  // hides nothing.
  const auto index = static_cast<std::size_t>(panel);
  // Under an active pause panel the game has to stay stopped, so its time scale is left alone.
  if (!ActiveInHierarchy(panelPause)) engine::Time::SetTimeScale(1.0f);
  // Opened whether or not the device is online: the store app or browser says so itself.
  if (index < adLink.size())
    engine::Engine::Current().os().links.OpenURL(platform::sdk::Settings::Get().CrossPromotionStorePrefix() +
                                                 adLink[index]);
  // Checked separately from adLink because the two lists are filled independently and may differ
  // in length; a panel without a link can still be hidden.
  if (index < staticAds.size())
    if (engine::GameObject* g = staticAds[index].Get()) g->SetActive(false);
}

void AdsManager::OnCross() {
  for (auto& ad : staticAds)
    if (engine::GameObject* g = ad.Get()) g->SetActive(false);
  // Unlike OpenPanelLink, this restarts time only when the loading panel is up.
  if (ActiveInHierarchy(panelLoading)) engine::Time::SetTimeScale(1.0f);
}

void AdsManager::OnMoreGames() {
  for (auto& ad : staticAds)
    if (engine::GameObject* g = ad.Get()) g->SetActive(true);
}

namespace {
// The statics are bound through functions because they are thread-local: the address is taken on
// the thread that asks, not once at registration.
const bool bound = engine::Bind<AdsManager>("AdsManager")
                       .Static("once", [] { return &AdsManager::once; })
                       .Static("randomer", [] { return &AdsManager::randomer; })
                       .Field("staticAds", &AdsManager::staticAds)
                       .Field("adLink", &AdsManager::adLink)
                       .Field("internetAvailable", &AdsManager::internetAvailable)
                       .Field("panelLoading", &AdsManager::panelLoading)
                       .Field("panelPause", &AdsManager::panelPause)
                       .Field("panelWin", &AdsManager::panelWin)
                       .Field("panelLose", &AdsManager::panelLose)
                       .Field("bannerId", &AdsManager::bannerId)
                       .Field("interstitialId", &AdsManager::interstitialId)
                       .Field("rewardedId", &AdsManager::rewardedId)
                       .Operation("CheckInternet", &AdsManager::CheckInternet)
                       .Handler("OnLink1", &AdsManager::OnLink1)
                       .Handler("OnLink2", &AdsManager::OnLink2)
                       .Handler("OnLink3", &AdsManager::OnLink3)
                       .Handler("OnCross", &AdsManager::OnCross)
                       .Handler("OnMoreGames", &AdsManager::OnMoreGames);
}  // namespace

}  // namespace gz
