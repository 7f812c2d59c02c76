#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // Requests counted per day and in the first days, with one event each up to this count.
  static constexpr int kCountedRequests = 10;
  // The first-days window: requests count while less than this has passed since "LoginTime".
  static constexpr double kFirstDaysSeconds = 24.0 * 60.0 * 60.0;

  std::string networkAppId;
  std::string networkBannerUnitId;
  std::string networkInterstitialUnitId;
  std::string networkRewardedUnitId;
  std::string networkNativeUnitId;
  std::string currentType;
  bool isLotteryAd = false;

  AdConfig();  // the identifiers come from the shipped settings

  // The accessor; the start-up steps run on the first use, before that use goes on.
  [[nodiscard]] static AdConfig* Instance();

  void Awake() override;
  void Start() override;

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

  // A stored float date as whole seconds: truncated toward zero, NaN as 0, and clamped to the
  // 64-bit range, so a wild stored value cannot overflow the conversion.
  [[nodiscard]] static std::int64_t FloatDateSeconds(float stored);
  // The float date stored under `key` (absent: the local epoch).
  [[nodiscard]] static platform::os::DateTime ReadFloatDate(std::string_view key);
  // 1970-01-01 00:00 universal time as local time: the zero of every float date.
  [[nodiscard]] static platform::os::DateTime LocalEpoch();

  // A float date as the start-up bookkeeping reads it: none (0 or less), a moment, or damage (not a
  // number, infinite, or on a date after today).
  enum class StoredMoment { None, Moment, Damaged };
  struct MomentRead {
    StoredMoment kind = StoredMoment::None;
    platform::os::DateTime moment;
  };
  [[nodiscard]] static MomentRead ReadStoredMoment(std::string_view key);

  // The SDK's notifications.
  void OnRewardedPaidOut(const std::string& text);
  void OnRewardedFailed(const std::string& unit, const std::string& error);
  void OnInterstitialClosed(const std::string& unit);
  // The reward of one rewarded-ad type, paid to the registered instance of the screen that asked.
  void GiveReward(const std::string& type);

  // The screens that rewarded videos pay register how, from their own files at start-up, so this
  // controller includes none of them. A payer does nothing when its screen has no live instance.
  using Payer = void (*)(AdConfig&);
  static bool RegisterReward(std::string_view type, Payer pay);
  // What closing the lottery's interstitial pays, and what a new day of the armory's free money
  // offers tells its screen.
  static bool RegisterInterstitialClosed(Payer pay);
  static bool RegisterNewDayFreeMoney(Payer pay);

  // RecordGameLevel for scenarios and buttons, whose calls carry one text: "NAME [TOKEN [TIMES]]",
  // "-" for no name or no token ("click_start", "- u8o0mb", "game_end_1_tf ne4zzh", "show_shop - 2").
  // The token may also stand first, as in the call itself ("ne4zzh game_end_1_tf 0", "u8o0mb").
  void RecordGameLevelText(const std::string& spec);
  // The float-date operations for scenarios, moments written "YYYY-MM-DD HH:MM:SS" in local time:
  // "[MOMENT] KEY" stores that moment (or now) under KEY; the two reads log what they found.
  void ConvertDateTimeToLongAndSaveText(const std::string& spec);
  void ConvertLongToDateTimeText(int seconds);
  void IsSameTheDayText(const std::string& spec);

 private:
  struct RewardHooks {
    std::vector<std::pair<std::string_view, Payer>> rewards;
    Payer interstitialClosed;
    Payer newDayFreeMoney;
  };
  static RewardHooks& Hooks();

  void StartUp();
  void Subscribe();
  void RecordStart();
  // Restores the daily free offers of the armory on a new calendar day.
  void CheckFreeOffers();
  void ReArmFreeLottery();
  // A damaged float date: logged, replaced by now and read as now.
  [[nodiscard]] platform::os::DateTime MomentOrNow(std::string_view key);
  // The day's count of a request kind; sends its n-th event for n = 1 to 10.
  void CountToday(std::string_view countKey, std::string_view lastKey, bool rewarded);
  // The first-days count of a request kind: its new value, or 0 when the request is not counted.
  [[nodiscard]] int CountFirstDays(std::string_view countKey);
  [[nodiscard]] static bool InFirstDays();
  [[nodiscard]] static platform::os::DateTime Now();

  // Once per run of the game, whichever AdConfig runs it.
  static inline thread_local platform::engine::RunStatic<bool> startedUp{false};
};

}  // namespace gz
