#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform::sdk {

// What the mediation SDK reports back. The controller that subscribes sets these; a handler
// that outlives its subscriber must hold a weak handle (engine::Ref) or be cleared on destroy.
struct AdNotifications {
  std::function<void(const std::string& text)> rewardedPaidOut;
  std::function<void(const std::string& unit, const std::string& error)> rewardedFailed;
  std::function<void(const std::string& unit, const std::string& error)> waterfallLayerFailed;
  std::function<void(const std::string& unit, const std::string& error)> nativeBannerFailed;
  std::function<void(const std::string& info, float height)> nativeBannerLoaded;
  std::function<void(const std::string& unit)> interstitialClosed;
};

// Screen anchors of banners: top left 0, top centre 1, top right 2, centred 3, bottom left 4,
// bottom centre 5, bottom right 6.
inline constexpr int kBannerAnchorCount = 7;

// The ad-mediation SDK: interstitial, rewarded video and native-banner units by identifier.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void Initialize(std::string_view appId) = 0;
  virtual void LoadPlugin(std::string_view unitId) = 0;

  virtual void RequestInterstitial(std::string_view unitId, bool autoReload) = 0;
  [[nodiscard]] virtual bool IsInterstitialReady(std::string_view unitId) const = 0;
  virtual void ShowInterstitial(std::string_view unitId) = 0;

  virtual void RequestRewardedVideo(std::string_view unitId, bool autoReload) = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable(std::string_view unitId) const = 0;
  virtual void ShowRewardedVideo(std::string_view unitId) = 0;

  virtual void CreateNativeBanner(std::string_view unitId, int anchor, std::string_view sceneName,
                                  std::string_view layoutName) = 0;
  virtual void DestroyNativeBanner(std::string_view unitId) = 0;

  AdNotifications notifications;
};

}  // namespace platform::sdk
