// AdConfig, second part: the start-up bookkeeping that runs once per run of the game (first-start
// and same-day events, the daily free offers, the free lottery draw) and the delivery of rewarded
// videos to the screen that asked for them.
#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "ads/ShowLoadingAd.h"
#include "level/PrefKeys.h"
#include "menu/MainMenuUI.h"
#include "menu/MissionController.h"
#include "menu/SpinWheel.h"
#include "menu/StoredValues.h"
#include "menu/WeaponController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"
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
constexpr int kFreeCash = 1000;
constexpr int kFreeGold = 100;

void ShowNotice() {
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
  engine::Log::Warning(fmt::format("\"{}\" holds {}, which is not a moment up to now; read as now", key,
                                   PlayerPrefs::GetFloat(key)));
  ConvertDateTimeToLongAndSave(now, std::string(key));
  return now;
}

// ---------------------------------------------------------------- start-up

void AdConfig::Subscribe() {
  // The SDK may outlive this controller: every handler holds a weak handle.
  auto& n = Engine::Current().sdk().ads.notifications;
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
  if (PlayerPrefs::GetInt(keys::kFirstTime) == 0) {
    RecordGameLevel(settings.FirstStartToken(), {}, 0);
    ConvertDateTimeToLongAndSave(Now(), std::string(keys::kLoginTime));
    PlayerPrefs::SetInt(keys::kFirstTime, 1);
  }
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
      if (WeaponController* shop = WeaponController::m_Instance.Get().Get()) shop->NewDayFreeMoney();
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
    PlayerPrefs::SetInt(keys::kAdLottery, 1);
    return;
  }
  const DateTime moment = read.kind == StoredMoment::Damaged ? MomentOrNow(keys::kFreeAdTime) : read.moment;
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
  ShowNotice();
}

void AdConfig::OnInterstitialClosed(const std::string& unit) {
  if (!isLotteryAd) {
    engine::Log::Error("not isLotteryAd!!!!");
    return;
  }
  (void)unit;
  if (MainMenuUI* menu = MainMenuUI::m_Instance.Get().Get()) menu->AdCallback();
  isLotteryAd = false;
}

namespace {
template <class T>
T* Registered() {
  return T::m_Instance.Get().Get();
}
void Send(AdConfig& ad, std::string_view event) {
  ad.RecordGameLevel({}, std::string(event), 0);
}

// Each reward goes to the registered instance of the screen that asked; without one it is not given.
struct RewardRow {
  std::string_view type;
  void (*pay)(AdConfig&);
};
constexpr RewardRow kRewardTable[] = {
    {"FreeLottery",
     [](AdConfig&) {
       if (auto* menu = Registered<MainMenuUI>()) menu->OnAdLottery();
     }},
    {"LotteryByAd",
     [](AdConfig&) {
       if (auto* menu = Registered<MainMenuUI>()) menu->AdCallback();
     }},
    {"FresherBtn",
     [](AdConfig& ad) {
       auto* shop = Registered<WeaponController>();
       if (!shop) return;
       shop->FresherFree();
       shop->RewardAdCallback(3, true);
       Send(ad, events::kRvFresherChest);
     }},
    {"LuxuryBtn",
     [](AdConfig&) {
       if (auto* shop = Registered<WeaponController>()) shop->LuxuryFree();
     }},
    {"free_cash",
     [](AdConfig& ad) {
       auto* shop = Registered<WeaponController>();
       if (!shop) return;
       shop->RewardAdCallback(2, true);
       progress::Wallet{}.Add(progress::Currency::Cash, kFreeCash, progress::Reason::Video);
       Send(ad, events::kCashShopRv);
     }},
    {"free_coin",
     [](AdConfig& ad) {
       auto* shop = Registered<WeaponController>();
       if (!shop) return;
       shop->RewardAdCallback(1, true);
       progress::Wallet{}.Add(progress::Currency::Gold, kFreeGold, progress::Reason::Video);
       Send(ad, events::kCoinsShopRv);
     }},
    {"Spin",
     [](AdConfig&) {
       if (auto* wheel = Registered<SpinWheel>()) wheel->Spin();
     }},
    {"FreeEngery",
     [](AdConfig& ad) {
       progress::Wallet{}.Add(progress::Currency::Energy, kFreeEnergy, progress::Reason::Video);
       Send(ad, events::kEnergyGetRv);
     }},
    {"FreeGre",
     [](AdConfig& ad) {
       auto* mission = Registered<MissionController>();
       if (!mission) return;
       mission->OnGernadeFree();
       Send(ad, events::kGrenadeStartRv);
     }},
    {"FreeAid",
     [](AdConfig& ad) {
       auto* mission = Registered<MissionController>();
       if (!mission) return;
       mission->OnAidFree();
       Send(ad, events::kAimStartRv);
     }},
};
}  // namespace

void AdConfig::GiveReward(const std::string& type) {
  for (const RewardRow& row : kRewardTable)
    if (row.type == type) return row.pay(*this);
}

}  // namespace gz
