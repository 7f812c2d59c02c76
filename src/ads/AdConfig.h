#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/os/DateTime.h"

namespace gz {

// The one ad and analytics controller, reached through AdConfig::Instance() (the single-instance
// accessor); its object survives scene loads.
class AdConfig final : public platform::engine::Component {
 public:
  // Banner anchors of the mediation SDK.
  static constexpr int kTopLeft = 0, kTopCenter = 1, kTopRight = 2, kCentered = 3, kBottomLeft = 4,
                       kBottomCenter = 5, kBottomRight = 6;

  std::string networkAppId;
  std::string networkBannerUnitId;
  std::string networkInterstitialUnitId;
  std::string networkRewardedUnitId;
  std::string networkNativeUnitId;
  std::string currentType;
  bool isLotteryAd = false;

  // The accessor; the start-up steps run on the first use, before that use goes on.
  [[nodiscard]] static AdConfig* Instance();

  void Awake() override;

  void RecordGameLevel(const std::string& attributionToken, const std::string& eventName, int times);
  void ShowNetworkInterstitialAd(const std::string& lotteryAd);
  void ShowNetworkRewardAd(const std::string& type);
  void LoadNetworkBannerAd(int position);
  void DestroyNetworkBannerAd();

  void ConvertDateTimeToLongAndSave(const platform::os::DateTime& moment, const std::string& key);
  [[nodiscard]] static platform::os::DateTime ConvertLongToDateTime(std::int64_t seconds);
  [[nodiscard]] static bool IsSameTheDay(const platform::os::DateTime& a, const platform::os::DateTime& b);
  // A new material with the grey UI shader, or null (logged "null") when the shader is missing.
  [[nodiscard]] platform::media::Material* GetGrayMat();

 private:
  void StartUp();
  bool startedUp = false;
};

}  // namespace gz
