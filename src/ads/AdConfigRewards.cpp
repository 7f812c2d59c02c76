// AdConfig, second part: the start-up bookkeeping that runs once per run of the game (first-start
// and same-day events, the daily free offers, the free lottery draw) and the delivery of rewarded
// videos to the screen that asked for them.
#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "ads/ShowLoadingAd.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"

namespace gz {
namespace engine = platform::engine;
using engine::Engine;
using engine::PlayerPrefs;
using platform::os::DateTime;
using platform::sdk::Settings;

namespace {
constexpr int kFreeMoneyAds = 2;  // free gold and free cash ads a day
constexpr int kFreeEnergy = 5;

void ShowNotice() {
  // With no notice registered the call does nothing, so a failed video then leaves only its log
  // line.
  if (ShowLoadingAd* notice = ShowLoadingAd::m_instance.Get().Get()) notice->ShowLoading();
}
}  // namespace

// ---------------------------------------------------------------- float dates as read at start-up

AdConfig::MomentRead AdConfig::ReadStoredMoment(std::string_view key) {
  const float stored = PlayerPrefs::GetFloat(key);
  if (std::isnan(stored) || std::isinf(stored)) return {StoredMoment::Damaged, {}};
  if (stored <= 0.0f) return {StoredMoment::None, {}};
  const DateTime moment = ConvertLongToDateTime(FloatDateSeconds(stored));
  // Only a later calendar date is impossible (the clock went back since it was stored); any time of
  // today, or any earlier date however old, is a moment like the others.
  if (moment.Date() > Now().Date()) return {StoredMoment::Damaged, moment};
  return {StoredMoment::Moment, moment};
}

DateTime AdConfig::MomentOrNow(std::string_view key) {
  const DateTime now = Now();
  // Logged before the key is overwritten, since the message reads the bad value back from the
  // store.
  engine::Log::Warning(fmt::format("\"{}\" holds {}, which is not a moment up to now; read as now", key,
                                   PlayerPrefs::GetFloat(key)));
  // Storing now means the next start finds a usable moment. For the offers and the lottery it also
  // makes today the day of last use, so a damaged date holds them back until a start on another
  // day instead of granting them at once.
  ConvertDateTimeToLongAndSave(now, std::string(key));
  return now;
}

// ---------------------------------------------------------------- start-up

void AdConfig::Subscribe() {
  // The SDK may outlive this controller: every handler holds a weak handle.
  auto& n = Engine::Current().sdk().ads.notifications;
  // Captured by value in the three handlers that call back into the controller; each resolves it
  // at call time and does nothing once the controller is gone. The remaining handlers only log, so
  // they capture nothing.
  const engine::Ref<AdConfig> self(this);
  n.rewardedPaidOut = [self](const std::string& text) {
    if (AdConfig* ad = self.Get()) ad->OnRewardedPaidOut(text);
  };
  n.rewardedFailed = [self](const std::string& unit, const std::string& error) {
    if (AdConfig* ad = self.Get()) ad->OnRewardedFailed(unit, error);
  };
  n.interstitialClosed = [self](const std::string& unit) {
    if (AdConfig* ad = self.Get()) ad->OnInterstitialClosed(unit);
  };
  n.waterfallLayerFailed = [](const std::string& unit, const std::string& error) {
    engine::Log::Info(fmt::format("ad layer of {} failed to load: {}", unit, error));
  };
  n.nativeBannerFailed = [](const std::string& unit, const std::string& error) {
    engine::Log::Info(fmt::format("native banner {} failed to load: {}", unit, error));
  };
  n.nativeBannerLoaded = [](const std::string& info, float height) {
    engine::Log::Info(fmt::format("native banner loaded: {} ({} high)", info, height));
  };
}

void AdConfig::RecordStart() {
  const Settings& settings = Settings::Get();
  // The flag is set last, after the first-start event and "LoginTime", which is the start of the
  // window that the first-days counts are measured against. Later starts must not move that time,
  // or the window would begin again.
  if (PlayerPrefs::GetInt(keys::kFirstTime) == 0) {
    RecordGameLevel(settings.FirstStartToken(), {}, 0);
    ConvertDateTimeToLongAndSave(Now(), std::string(keys::kLoginTime));
    PlayerPrefs::SetInt(keys::kFirstTime, 1);
  }
  // "LoginDate" is separate from the first-time flag. On a fresh install it reads as None and is
  // stored without an event; a second start on the same date finds it, sends the same-day event
  // and stores the newer time.
  const MomentRead login = ReadStoredMoment(keys::kLoginDate);
  switch (login.kind) {
    case StoredMoment::Moment:
      // A start on a later date leaves "LoginDate" as it is, so no later start is "same day" again.
      if (IsSameTheDay(login.moment, Now())) {
        RecordGameLevel(settings.SameDayStartToken(), {}, 0);
        ConvertDateTimeToLongAndSave(Now(), std::string(keys::kLoginDate));
      }
      break;
    case StoredMoment::Damaged:
      (void)MomentOrNow(keys::kLoginDate);  // as if none had been stored: no event
      break;
    case StoredMoment::None:
      // From here on the key holds a moment, so the next start takes one of the other cases.
      ConvertDateTimeToLongAndSave(Now(), std::string(keys::kLoginDate));
      break;
  }
}

void AdConfig::CheckFreeOffers() {
  const DateTime now = Now();
  // The money offers: a moment is stored only when an offer is used up.
  struct Money {
    std::string_view emptyKey, countKey;
  };
  for (const Money m : {Money{keys::kEmptyTheCoinTime, keys::kGetFreeCoinTime},
                        Money{keys::kEmptyTheCashTime, keys::kGetFreeCashTime}}) {
    const MomentRead read = ReadStoredMoment(m.emptyKey);
    if (read.kind == StoredMoment::None) {
      PlayerPrefs::SetInt(m.countKey, kFreeMoneyAds);
      continue;
    }
    const DateTime moment = read.kind == StoredMoment::Damaged ? MomentOrNow(m.emptyKey) : read.moment;
    if (IsSameTheDay(moment, now)) {
      PlayerPrefs::SetInt(m.countKey, 0);
    } else {
      PlayerPrefs::SetInt(m.countKey, kFreeMoneyAds);
      PlayerPrefs::SetFloat(m.emptyKey, 0.0f);
      if (Hooks().newDayFreeMoney) Hooks().newDayFreeMoney(*this);
    }
  }
  struct Chest {
    std::string_view emptyKey, flagKey;
  };
  for (const Chest c :
       {Chest{keys::kEmptyFresher, keys::kGetFreeFresher}, Chest{keys::kEmptyLuxury, keys::kGetFreeLuxury}}) {
    const MomentRead read = ReadStoredMoment(c.emptyKey);
    if (read.kind == StoredMoment::None) {
      PlayerPrefs::SetInt(c.flagKey, 1);
      continue;
    }
    const DateTime moment = read.kind == StoredMoment::Damaged ? MomentOrNow(c.emptyKey) : read.moment;
    if (!IsSameTheDay(moment, now)) {
      PlayerPrefs::SetInt(c.flagKey, 1);
      PlayerPrefs::SetFloat(c.emptyKey, 0.0f);
    }
  }
}

void AdConfig::ReArmFreeLottery() {
  const MomentRead read = ReadStoredMoment(keys::kFreeAdTime);
  if (read.kind == StoredMoment::None) {
    // No free draw has been recorded, so the draw is made available.
    PlayerPrefs::SetInt(keys::kAdLottery, 1);
    return;
  }
  const DateTime moment = read.kind == StoredMoment::Damaged ? MomentOrNow(keys::kFreeAdTime) : read.moment;
  // This method only ever switches the draw on. The moment is not cleared, so starts on later days
  // switch it on again until a newer moment is stored.
  if (!IsSameTheDay(moment, Now())) PlayerPrefs::SetInt(keys::kAdLottery, 1);
}

// ---------------------------------------------------------------- rewards

void AdConfig::OnRewardedPaidOut(const std::string& text) {
  engine::Log::Info("rewarded video paid out: " + text);
  // Consumed before the reward runs, so a second notification of the same video pays nothing.
  GiveReward(std::exchange(currentType, {}));
}

void AdConfig::OnRewardedFailed(const std::string& unit, const std::string& error) {
  engine::Log::Info(fmt::format("rewarded video {} failed: {}", unit, error));
  // The player gets the notice, and no reward is paid on this path.
  ShowNotice();
}

void AdConfig::OnInterstitialClosed(const std::string& unit) {
  if (!isLotteryAd) {
    engine::Log::Error("not isLotteryAd!!!!");
    return;
  }
  (void)unit;
  if (Hooks().interstitialClosed) Hooks().interstitialClosed(*this);
  isLotteryAd = false;
}

namespace {
void Send(AdConfig& ad, std::string_view event) {
  ad.RecordGameLevel({}, std::string(event), 0);
}

// The one reward that pays no screen.
void PayFreeEnergy(AdConfig& ad) {
  progress::Wallet{}.Add(progress::Currency::Energy, kFreeEnergy, progress::Reason::Video);
  Send(ad, events::kEnergyGetRv);
}
}  // namespace

AdConfig::RewardHooks& AdConfig::Hooks() {
  // Filled during static initialisation by the screens' files, read only afterwards.
  static RewardHooks hooks{{{"FreeEngery", &PayFreeEnergy}}, nullptr, nullptr};
  return hooks;
}

bool AdConfig::RegisterReward(std::string_view type, Payer pay) {
  Hooks().rewards.emplace_back(type, pay);
  return true;
}

bool AdConfig::RegisterInterstitialClosed(Payer pay) {
  Hooks().interstitialClosed = pay;
  return true;
}

bool AdConfig::RegisterNewDayFreeMoney(Payer pay) {
  Hooks().newDayFreeMoney = pay;
  return true;
}

void AdConfig::GiveReward(const std::string& type) {
  for (const auto& [name, pay] : Hooks().rewards)
    if (name == type) return pay(*this);
}

}  // namespace gz
