/*
 * Simulates an ad SDK in memory. Requests mark a unit as loaded, the show calls check and use up
 * that state, and the Simulate calls or Tick end an ad by sending its answer. State is updated
 * before handlers run, so a handler may start the next ad or banner from inside its callback.
 */
#include "platform/sdk/SimulatedAdMediation.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace platform::sdk {
namespace {
using platform::core::Log;

constexpr float kNativeBannerHeight = 150.0f;
}  // namespace

void SimulatedAdMediation::Initialize(std::string_view id) {
  appId = std::string(id);
}

void SimulatedAdMediation::LoadPlugin(std::string_view unitId) {
  plugins.emplace_back(unitId);
}

void SimulatedAdMediation::RecordRequest(Units& units, AdFormat format, std::string_view unitId,
                                         bool autoReload) {
  requests.push_back({format, std::string(unitId), autoReload});
  auto it = units.find(unitId);
  // A repeated request reuses the unit's entry, and its autoReload replaces the earlier one.
  if (it == units.end()) it = units.emplace(std::string(unitId), UnitState{}).first;
  it->second.loaded = true;
  it->second.autoReload = autoReload;
}

bool SimulatedAdMediation::HasAd(const Units& units, std::string_view unitId, bool fill) {
  const auto it = units.find(unitId);
  // Fill is checked when asked, not when requested: switching it off hides a loaded ad, and
  // switching it on again brings the ad back.
  return fill && it != units.end() && it->second.loaded;
}

void SimulatedAdMediation::UseUp(Units& units, std::string_view unitId) {
  // A unit with automatic reload stays loaded, so it can be shown again without a new request.
  if (auto it = units.find(unitId); it != units.end() && !it->second.autoReload) it->second.loaded = false;
}

void SimulatedAdMediation::RequestInterstitial(std::string_view unitId, bool autoReload) {
  RecordRequest(interstitials, AdFormat::Interstitial, unitId, autoReload);
}

bool SimulatedAdMediation::IsInterstitialReady(std::string_view unitId) const {
  return HasAd(interstitials, unitId, interstitialFill);
}

void SimulatedAdMediation::ShowInterstitial(std::string_view unitId) {
  if (!IsInterstitialReady(unitId)) {
    Log::Warning(
        fmt::format("ShowInterstitial: no interstitial ready for {}; ask IsInterstitialReady first", unitId));
    return;
  }
  UseUp(interstitials, unitId);
  shows.push_back({AdFormat::Interstitial, std::string(unitId)});
  lastInterstitialUnit = std::string(unitId);
  interstitialShowing = true;
}

void SimulatedAdMediation::RequestRewardedVideo(std::string_view unitId, bool autoReload) {
  RecordRequest(rewardeds, AdFormat::Rewarded, unitId, autoReload);
  // Lets a payout or failure simulated before any show name the requested unit.
  lastRewardedUnit = std::string(unitId);
}

bool SimulatedAdMediation::IsRewardedVideoAvailable(std::string_view unitId) const {
  return HasAd(rewardeds, unitId, rewardedFill);
}

void SimulatedAdMediation::ShowRewardedVideo(std::string_view unitId) {
  if (!IsRewardedVideoAvailable(unitId)) {
    Log::Warning(fmt::format(
        "ShowRewardedVideo: no rewarded video available for {}; ask IsRewardedVideoAvailable first", unitId));
    return;
  }
  UseUp(rewardeds, unitId);
  shows.push_back({AdFormat::Rewarded, std::string(unitId)});
  lastRewardedUnit = std::string(unitId);
  rewardedShowing = true;
  // Each video starts its own count, even if shown while another was running.
  rewardedSeconds = 0.0;
}

void SimulatedAdMediation::CreateNativeBanner(std::string_view unitId, int anchor, std::string_view sceneName,
                                              std::string_view layoutName) {
  if (anchor < 0 || anchor >= kBannerAnchorCount) {
    Log::Warning(
        fmt::format("CreateNativeBanner: anchor {} is not a screen anchor (0 top left to 6 bottom "
                    "right); no banner created",
                    anchor));
    return;
  }
  // There is one banner at a time; a new one replaces the old, whatever its unit.
  banner = NativeBanner{std::string(unitId), anchor, std::string(sceneName), std::string(layoutName)};
  bannerLoadPending = true;
}

void SimulatedAdMediation::DestroyNativeBanner(std::string_view unitId) {
  // Another unit's identifier leaves the banner alone. The pending flag is cleared along with the
  // banner because Tick dereferences the banner whenever the flag is set.
  if (banner && banner->unit == unitId) {
    banner.reset();
    bannerLoadPending = false;
  }
}

void SimulatedAdMediation::Tick(double realSeconds) {
  if (bannerLoadPending) {
    // Cleared before the call, so a banner created by the handler is reported on the next tick
    // rather than lost.
    bannerLoadPending = false;
    // Copied first: a handler may replace the subscription while it runs.
    if (auto loaded = notifications.nativeBannerLoaded)
      loaded(fmt::format("native banner {}", banner->unit), kNativeBannerHeight);
  }
  // Written as a negation so that a NaN step is refused too.
  if (!windowMode || !rewardedShowing || !(realSeconds > 0.0)) return;
  rewardedSeconds += realSeconds;
  // Steps of 2 seconds reach 2, 4 and then 6, so the payout comes on the third tick.
  if (rewardedSeconds >= kVideoSeconds) PayOut();
}

void SimulatedAdMediation::CloseVideo() {
  rewardedShowing = false;
  rewardedSeconds = 0.0;
}

void SimulatedAdMediation::PayOut() {
  // Closing first means a video shown by a handler below is not closed again by this payout. The
  // listener in answered hears of it before the game does.
  CloseVideo();
  if (answered) answered(AdAnswer::Payout);
  if (auto paid = notifications.rewardedPaidOut) paid(fmt::format("reward of {}", lastRewardedUnit));
}

void SimulatedAdMediation::SimulatePayout() {
  PayOut();
}

// Follows the order of PayOut, and likewise reports even when no video is showing.
void SimulatedAdMediation::SimulateFail() {
  CloseVideo();
  if (answered) answered(AdAnswer::Fail);
  if (auto failed = notifications.rewardedFailed) failed(lastRewardedUnit, "simulated failure");
}

void SimulatedAdMediation::SimulateInterstitialClosed() {
  interstitialShowing = false;
  if (answered) answered(AdAnswer::InterstitialClosed);
  // Names the unit shown last, which is an empty string if no interstitial was ever shown.
  if (auto closed = notifications.interstitialClosed) closed(lastInterstitialUnit);
}

}  // namespace platform::sdk
