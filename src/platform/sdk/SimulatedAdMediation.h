#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdMediation.h"

namespace platform::sdk {

enum class AdFormat { Interstitial, Rewarded };

// What the SDK answers about an ad shown: a rewarded video paid out or failed, an interstitial closed.
enum class AdAnswer { Payout, Fail, InterstitialClosed };

// The shipped mediation SDK: no network, a fill setting per format, and a record of every call
// for tests. A unit has an ad once it has been requested while its format has fill; showing one
// without automatic reload uses it up until the next request.
class SimulatedAdMediation final : public AdMediation {
 public:
  struct Request {
    AdFormat format;
    std::string unit;
    bool autoReload;
  };
  struct Show {
    AdFormat format;
    std::string unit;
  };
  struct NativeBanner {
    std::string unit;
    int anchor;
    std::string sceneName;
    std::string layoutName;
  };

  static constexpr double kVideoSeconds = 5.0;

  // Fill per format: whether the networks have an ad to give.
  bool rewardedFill = true;
  bool interstitialFill = true;
  // The desktop build: a shown rewarded video pays out by itself after kVideoSeconds of real time.
  // Otherwise (tests, scenarios) it ends only by SimulatePayout or SimulateFail.
  bool windowMode = false;
  // Told of every answer as it is sent, before the game's notification (a recording listens here).
  std::function<void(AdAnswer)> answered;

  void Initialize(std::string_view appId) override;
  void LoadPlugin(std::string_view unitId) override;
  void RequestInterstitial(std::string_view unitId, bool autoReload) override;
  [[nodiscard]] bool IsInterstitialReady(std::string_view unitId) const override;
  void ShowInterstitial(std::string_view unitId) override;
  void RequestRewardedVideo(std::string_view unitId, bool autoReload) override;
  [[nodiscard]] bool IsRewardedVideoAvailable(std::string_view unitId) const override;
  void ShowRewardedVideo(std::string_view unitId) override;
  void CreateNativeBanner(std::string_view unitId, int anchor, std::string_view sceneName,
                          std::string_view layoutName) override;
  void DestroyNativeBanner(std::string_view unitId) override;

  // Every frame with the frame's real step, before anything else of the frame: runs the window
  // build's video (so a payout lands where a script's `ads payout` before the frame would) and
  // reports a created native banner as loaded one frame later, as the SDK does asynchronously.
  void Tick(double realSeconds);
  // The player closes the rewarded video before it paid out: no notification.
  void CloseVideo();
  // The SDK reports a payout of the last rewarded video, even when none is showing (a duplicate
  // notification); a showing video ends.
  void SimulatePayout();
  void SimulateFail();
  void SimulateInterstitialClosed();

  [[nodiscard]] const std::optional<std::string>& InitializedAppId() const { return appId; }
  [[nodiscard]] const std::vector<std::string>& Plugins() const { return plugins; }
  [[nodiscard]] const std::vector<Request>& Requests() const { return requests; }
  [[nodiscard]] const std::vector<Show>& Shows() const { return shows; }
  [[nodiscard]] const std::optional<NativeBanner>& Banner() const { return banner; }
  [[nodiscard]] bool RewardedShowing() const { return rewardedShowing; }
  [[nodiscard]] double RewardedSecondsShown() const { return rewardedSeconds; }
  [[nodiscard]] bool InterstitialShowing() const { return interstitialShowing; }

 private:
  struct UnitState {
    bool loaded = false;
    bool autoReload = false;
  };
  using Units = std::map<std::string, UnitState, std::less<>>;

  void RecordRequest(Units& units, AdFormat format, std::string_view unitId, bool autoReload);
  [[nodiscard]] static bool HasAd(const Units& units, std::string_view unitId, bool fill);
  static void UseUp(Units& units, std::string_view unitId);
  void PayOut();

  std::optional<std::string> appId;
  std::vector<std::string> plugins;
  std::vector<Request> requests;
  std::vector<Show> shows;
  Units interstitials;
  Units rewardeds;
  std::optional<NativeBanner> banner;
  bool bannerLoadPending = false;

  std::string lastRewardedUnit;
  bool rewardedShowing = false;
  double rewardedSeconds = 0.0;
  std::string lastInterstitialUnit;
  bool interstitialShowing = false;
};

}  // namespace platform::sdk
