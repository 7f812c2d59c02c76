// Placeholder bodies so the interface builds; the ad controller's behaviour replaces them.
#include "ads/AdConfig.h"

#include "platform/engine/Singleton.h"

namespace gz {

AdConfig* AdConfig::Instance() { return platform::engine::Singleton<AdConfig>::Instance(); }
void AdConfig::Awake() {}
void AdConfig::RecordGameLevel(const std::string&, const std::string&, int) {}
void AdConfig::ShowNetworkInterstitialAd(const std::string&) {}
void AdConfig::ShowNetworkRewardAd(const std::string&) {}
void AdConfig::LoadNetworkBannerAd(int) {}
void AdConfig::DestroyNetworkBannerAd() {}
void AdConfig::ConvertDateTimeToLongAndSave(const platform::os::DateTime&, const std::string&) {}
platform::os::DateTime AdConfig::ConvertLongToDateTime(std::int64_t) { return {}; }
bool AdConfig::IsSameTheDay(const platform::os::DateTime& a, const platform::os::DateTime& b) {
  return a.Date() == b.Date();
}
platform::media::Material* AdConfig::GetGrayMat() { return nullptr; }
void AdConfig::StartUp() {}

}  // namespace gz
