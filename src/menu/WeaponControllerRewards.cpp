// WeaponController: the free rewards, their day countdowns and the chests.
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "menu/MenuUi.h"
#include "menu/StoredValues.h"
#include "menu/WeaponController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
using platform::os::DateTime;

constexpr int kFreeAdsADay = 2;
constexpr float kTickSeconds = 1.0f;
constexpr float kCollectSeconds = 1.0f;
// Follows the number of videos left, so two left reads "2/2 WATCH VIDEO" and none left "0/2 WATCH
// VIDEO".
constexpr std::string_view kWatchVideo = "/2 WATCH VIDEO";

// The daily money offers, by UpdateText's type: 0 free gold, 1 free cash.
struct MoneyOffer {
  // Stored number of videos left; RewardAdCallback lowers it and the click handlers refuse at
  // zero.
  std::string_view countKey;
  // Stored moment the offer ran out; UpdateText writes it only while no positive value is there.
  std::string_view emptyKey;
  // Method name given to InvokeRepeating. The countdown cancels itself by the same name, so both
  // spellings must change together.
  std::string_view countdown;
};
// Order matters: the index is UpdateText's type, and RewardAdCallback's type less one.
constexpr MoneyOffer kMoneyOffers[] = {
    {keys::kGetFreeCoinTime, keys::kEmptyTheCoinTime, "CountDownCoin"},
    {keys::kGetFreeCashTime, keys::kEmptyTheCashTime, "CountDownCash"},
};
// Indexed by StartPackageCountDown's type: 0 the fresher chest, 1 the luxury chest.
constexpr std::string_view kPackageCountdowns[] = {"CountDownFresher", "CountDownLuxury"};

// What a chest puts into the store.
struct Chest {
  int supplies;  // grenades and first-aid kits each
  int weapon;    // weapon number
  int price;     // gold, when bought
  std::string_view boughtEvent;
};
constexpr Chest kFresher{10, 2, 120, events::kOpenFresherChest};
constexpr Chest kLuxury{30, 5, 300, events::kOpenLuxuryChest};
constexpr int kFresherBonusWeapon = 12;  // the free fresher chest adds this shotgun

// Shared by the free and the bought chests. It neither charges gold nor opens the reward panel;
// the callers do both around it.
void Grant(const Chest& chest) {
  progress::Wallet{}.Add(progress::Currency::Gernade, chest.supplies, progress::Reason::Chest);
  progress::Wallet{}.Add(progress::Currency::Health, chest.supplies, progress::Reason::Chest);
  // Granted whether or not it is owned; its upgrades start over either way.
  PlayerPrefs::SetInt(WeaponCatalogue::OwnershipKey(chest.weapon), 1);
  for (const std::string& key :
       {WeaponCatalogue::DamageKey(chest.weapon), WeaponCatalogue::BurstKey(chest.weapon),
        WeaponCatalogue::MagazineKey(chest.weapon), WeaponCatalogue::RangeKey(chest.weapon)})
    PlayerPrefs::SetInt(key, 0);
}

// Switches the label's whole game object on or off; an unset reference is skipped.
void ShowText(const engine::Ref<platform::ui::Text>& label, bool visible) {
  if (auto* t = label.Get()) t->gameObject().SetActive(visible);
}

// Changes the look only. What turns a click away is the stored count or flag that the click
// handlers test.
void Grey(const engine::Ref<platform::ui::Image>& button, bool grey) {
  auto* image = button.Get();
  if (!image) return;
  // An empty material reference takes the grey off; a material the image carried before greying is
  // not remembered.
  image->material = grey ? engine::Ref<platform::media::Material>(AdConfig::Instance()->GetGrayMat())
                         : engine::Ref<platform::media::Material>();
}

void StoreNow(std::string_view key) {
  AdConfig::Instance()->ConvertDateTimeToLongAndSave(stored::Now(), std::string(key));
}

// Time left to the next local midnight, as "HH:MM:SS"; `last` when it reads 00:00:00.
std::string UntilMidnight(bool& last) {
  constexpr int kSecondsPerDay = 24 * 60 * 60;
  const DateTime now = stored::Now();
  const DateTime midnight = now.Date().AddSeconds(kSecondsPerDay);
  // Read as a clock of the day: a tick on the stroke of midnight shows 00:00:00 and is the day's
  // last, so ticks falling on whole seconds still reach the new day.
  const int left = static_cast<int>(std::floor(midnight.SecondsSince(now))) % kSecondsPerDay;
  // At 23:59:59.4 the 0.6 seconds left floor to 0, and at exactly 00:00:00 the full 86400 wrap to
  // 0; both are the last tick. Half a second after midnight 86399 are left and the count runs for
  // the new day.
  last = left <= 0;
  // With 5025 seconds left: 5025 / 3600 = 1, 5025 / 60 % 60 = 83 % 60 = 23 and 5025 % 60 = 45,
  // shown as 01:23:45.
  return stored::FormatClock(left / 3600, left / 60 % 60, left % 60);
}
}  // namespace

// ---------------------------------------------------------------- the money offers

void WeaponController::GetFreeCoin() {
  Click();
  // The count is only tested here and goes down at the payout, so an ad that pays nothing uses up
  // nothing. The name must match the "free_coin" reward registered at the end of the file.
  if (stored::Balance(keys::kGetFreeCoinTime) > 0) AdConfig::Instance()->ShowNetworkRewardAd("free_coin");
}

void WeaponController::GetFreeCash() {
  Click();
  if (stored::Balance(keys::kGetFreeCashTime) > 0) AdConfig::Instance()->ShowNetworkRewardAd("free_cash");
}

// Books a payout: it lowers the count or flag and refreshes the display, while the gold, cash or
// chest itself is handed over by the registered rewards. The success flag changes nothing here.
void WeaponController::RewardAdCallback(int type, bool /*success*/) {
  switch (type) {
    case 1:
    case 2: {
      // Types count from 1 here but from 0 in the table and in UpdateText, so type 2 is entry 1,
      // the free cash.
      const MoneyOffer& offer = kMoneyOffers[type - 1];
      // Two left becomes one; a payout arriving at zero stays at zero instead of storing a
      // negative count.
      const int left = std::max(stored::Balance(offer.countKey) - 1, 0);
      PlayerPrefs::SetInt(offer.countKey, left);
      UpdateText(type - 1, left);
      break;
    }
    case 3:
      // The flag at 0 makes OnFreeFresherBtn refuse further clicks until a new-day reset sets it
      // back to 1.
      StoreNow(keys::kEmptyFresher);
      PlayerPrefs::SetInt(keys::kGetFreeFresher, 0);
      ShowText(FresherTimer, true);
      Grey(GetFreeFresherBtn, true);
      StartPackageCountDown(0);
      break;
    default:
      break;
  }
}

// A positive count rewrites only the label; it does not take back the timer or the grey, which
// NewDayFreeMoney clears. Zero or less puts the offer into its used-up state and starts its
// countdown.
void WeaponController::UpdateText(int type, int times) {
  if (type != 0 && type != 1) return;
  const MoneyOffer& offer = kMoneyOffers[type];
  const auto& text = type == 0 ? FreeCoinTime : FreeCashTime;
  if (times > 0) {
    menu::SetText(text, fmt::format("{}{}", times, kWatchVideo));
    return;
  }
  menu::SetText(text, fmt::format("0{}", kWatchVideo));
  // The moment it was used up, kept when the tab shows it again: stored anew on a later day of
  // the same run, it would hold the offer back on that day's next start as well.
  if (!(PlayerPrefs::GetFloat(offer.emptyKey) > 0.0f)) StoreNow(offer.emptyKey);
  const auto& timer = type == 0 ? FreeCoinTimer : FreeCashTimer;
  ShowText(timer, true);
  // The first countdown tick comes a full second later, so this fills the timer until then.
  menu::SetText(timer, stored::FormatClock(0, 0, 0));
  Grey(type == 0 ? GetFreeCoinBtn : GetFreeCashBtn, true);
  StartCountDown(type);
}

void WeaponController::UpdateTextText(const std::string& arguments) {
  const auto read = platform::engine::ReadInts(arguments, "UpdateText");
  // The type must be checked before the next line: value_or's argument is evaluated even when
  // TIMES was given, so a type outside 0 and 1 would index past the table.
  if (!read || (read->first != 0 && read->first != 1)) return;
  UpdateText(read->first, read->second.value_or(PlayerPrefs::GetInt(kMoneyOffers[read->first].countKey)));
}

void WeaponController::RewardAdCallbackText(const std::string& arguments) {
  // A missing flag counts as success, so "1" and "1" with a true flag do the same. Unreadable
  // arguments book nothing.
  if (const auto read = platform::engine::ReadIntAndFlag(arguments, "RewardAdCallback"))
    RewardAdCallback(read->first, read->flag.value_or(true));
}

void WeaponController::UpdateTextLoading(int type) {
  // Replaces the count in the label until UpdateText writes it again.
  if (type == 0) menu::SetText(FreeCoinTime, "VIDEO IS LOADING");
  if (type == 1) menu::SetText(FreeCashTime, "VIDEO IS LOADING");
}

// NOTE: every exhausted-offer display starts one more repetition; they all write the same text,
// and cancelling by name stops them all.
void WeaponController::StartCountDown(int type) {
  // The first tick comes after one second, then one each second. Other types start nothing.
  if (type == 0 || type == 1) InvokeRepeating(kMoneyOffers[type].countdown, kTickSeconds, kTickSeconds);
}

void WeaponController::StartPackageCountDown(int type) {
  if (type == 0 || type == 1) InvokeRepeating(kPackageCountdowns[type], kTickSeconds, kTickSeconds);
}

void WeaponController::CountDownCoin() {
  bool last = false;
  menu::SetText(FreeCoinTimer, UntilMidnight(last));
  if (last) CancelInvoke("CountDownCoin");
}

void WeaponController::CountDownCash() {
  bool last = false;
  menu::SetText(FreeCashTimer, UntilMidnight(last));
  if (!last) return;
  // Resets the display of both money offers, not only the cash one.
  NewDayFreeMoney();
  CancelInvoke("CountDownCash");
}

void WeaponController::CountDownFresher() {
  bool last = false;
  menu::SetText(FresherTimer, UntilMidnight(last));
  if (last) NewDayFreePackage();
}

void WeaponController::CountDownLuxury() {
  bool last = false;
  menu::SetText(LuxuryTimer, UntilMidnight(last));
  if (last) NewDayFreePackage();
}

// The money counts themselves come back with the next start of the game.
void WeaponController::NewDayFreeMoney() {
  ShowText(FreeCoinTimer, false);
  ShowText(FreeCashTimer, false);
  PlayerPrefs::SetInt(keys::kGetFreeFresher, 1);
  PlayerPrefs::SetInt(keys::kGetFreeLuxury, 1);
  Grey(GetFreeCashBtn, false);
  Grey(GetFreeCoinBtn, false);
}

// One call frees both chests, so whichever countdown reaches midnight first also clears the
// other's timer and grey.
void WeaponController::NewDayFreePackage() {
  ShowText(FresherTimer, false);
  ShowText(LuxuryTimer, false);
  PlayerPrefs::SetInt(keys::kGetFreeFresher, 1);
  PlayerPrefs::SetInt(keys::kGetFreeLuxury, 1);
  Grey(GetFreeFresherBtn, false);
  Grey(GetFreeLuxuryBtn, false);
}

// ---------------------------------------------------------------- chests

// The fresher chest counts as used only when its ad pays out (RewardAdCallback 3).
void WeaponController::OnFreeFresherBtn() {
  Click();
  if (stored::Balance(keys::kGetFreeFresher) > 0) AdConfig::Instance()->ShowNetworkRewardAd("FresherBtn");
}

// The luxury chest counts as used at the click, whether or not the ad pays out.
void WeaponController::OnFreeLuxuryBtn() {
  Click();
  if (stored::Balance(keys::kGetFreeLuxury) <= 0) return;
  // The use is stored before the ad is asked for, so a second click already finds the flag at 0
  // and returns.
  StoreNow(keys::kEmptyLuxury);
  PlayerPrefs::SetInt(keys::kGetFreeLuxury, 0);
  AdConfig::Instance()->ShowNetworkRewardAd("LuxuryBtn");
  ShowText(LuxuryTimer, true);
  Grey(GetFreeLuxuryBtn, true);
  StartPackageCountDown(1);
}

// Run by the "FresherBtn" reward, which then calls RewardAdCallback with 3 to mark the chest as
// used; this method leaves the flag alone.
void WeaponController::FresherFree() {
  Grant(kFresher);
  // Only ownership is written for the bonus shotgun. Its stored upgrades stay as they are, unlike
  // those of the chest's main weapon, which Grant sets to 0.
  PlayerPrefs::SetInt(WeaponCatalogue::OwnershipKey(kFresherBonusWeapon), 1);
  menu::Show(rewardedPanel, true);
  menu::Show(fresher, true);
  // Both cards are set each time, because the panel may still hold the one shown for the previous
  // chest.
  menu::Show(elite, false);
}

// Needs no bookkeeping of its own: OnFreeLuxuryBtn has already cleared the flag and started the
// countdown.
void WeaponController::LuxuryFree() {
  Grant(kLuxury);
  menu::Show(rewardedPanel, true);
  menu::Show(fresher, false);
  menu::Show(elite, true);
}

void WeaponController::FresherPackage() {
  Click();
  // Payment comes first: when the 120 gold cannot be spent, nothing is granted, no panel opens and
  // no event is recorded.
  if (!progress::Wallet{}.Spend(progress::Currency::Gold, kFresher.price, progress::Reason::Chest)) return;
  Grant(kFresher);
  menu::Show(rewardedPanel, true);
  menu::Show(fresher, true);
  menu::Show(elite, false);
  AdConfig::Instance()->RecordGameLevel({}, std::string(kFresher.boughtEvent), 0);
}

void WeaponController::LuxuryPackage() {
  Click();
  // As with the fresher chest, a refused payment of 300 gold ends the purchase before anything is
  // granted.
  if (!progress::Wallet{}.Spend(progress::Currency::Gold, kLuxury.price, progress::Reason::Chest)) return;
  Grant(kLuxury);
  menu::Show(rewardedPanel, true);
  menu::Show(fresher, false);
  menu::Show(elite, true);
  AdConfig::Instance()->RecordGameLevel({}, std::string(kLuxury.boughtEvent), 0);
}

void WeaponController::BigCollection() {
  menu::Play(cam, bonusSound);
  menu::Show(particles, true);
  // Set before the routine starts, so that OnDisable can finish the collect if the shop closes
  // during the wait.
  collecting = true;
  StartCoroutine("waitCollection", waitCollection());
}

engine::Routine WeaponController::waitCollection() {
  co_await engine::WaitForSeconds{kCollectSeconds};
  CloseCollected();
}

// Closing the shop stops the collect's routine: the panel it was closing closes now instead of
// waiting, collected, for the next visit.
void WeaponController::OnDisable() {
  if (collecting) CloseCollected();
}

// Both ways of ending a collect meet here. Clearing the flag keeps a later OnDisable from closing
// the panel again.
void WeaponController::CloseCollected() {
  collecting = false;
  menu::Show(rewardedPanel, false);
  menu::Show(particles, false);
}

namespace {
// The countdown names are the strings used with InvokeRepeating and CancelInvoke, so a rename has
// to cover all of them. RewardAdCallback and UpdateText are bound to their text forms, which parse
// the arguments first.
const bool bound = engine::Bind<WeaponController>("WeaponController")
                       .Handler("GetFreeCoin", &WeaponController::GetFreeCoin)
                       .Handler("GetFreeCash", &WeaponController::GetFreeCash)
                       .Handler("OnFreeFresherBtn", &WeaponController::OnFreeFresherBtn)
                       .Handler("OnFreeLuxuryBtn", &WeaponController::OnFreeLuxuryBtn)
                       .Handler("FresherPackage", &WeaponController::FresherPackage)
                       .Handler("LuxuryPackage", &WeaponController::LuxuryPackage)
                       .Handler("BigCollection", &WeaponController::BigCollection)
                       .Operation("RewardAdCallback", &WeaponController::RewardAdCallbackText)
                       .Operation("UpdateText", &WeaponController::UpdateTextText)
                       .Operation("StartCountDown", &WeaponController::StartCountDown)
                       .Operation("StartPackageCountDown", &WeaponController::StartPackageCountDown)
                       .Operation("CountDownCoin", &WeaponController::CountDownCoin)
                       .Operation("CountDownCash", &WeaponController::CountDownCash)
                       .Operation("CountDownFresher", &WeaponController::CountDownFresher)
                       .Operation("CountDownLuxury", &WeaponController::CountDownLuxury)
                       .Operation("NewDayFreeMoney", &WeaponController::NewDayFreeMoney)
                       .Operation("NewDayFreePackage", &WeaponController::NewDayFreePackage)
                       .Operation("FresherFree", &WeaponController::FresherFree)
                       .Operation("LuxuryFree", &WeaponController::LuxuryFree)
                       .Operation("UpdateTextLoading", &WeaponController::UpdateTextLoading)
                       .Operation("waitCollection", &WeaponController::waitCollection);

// What the armory's rewarded videos pay, each to the live armory (none, nothing).
constexpr int kFreeCash = 1000;
constexpr int kFreeGold = 100;
// May be null, so each reward tests it before use. m_Instance is thread-local, so the call has to
// come from the thread on which the shop was set.
WeaponController* LiveShop() {
  return WeaponController::m_Instance.Get().Get();
}
void Send(AdConfig& ad, std::string_view event) {
  ad.RecordGameLevel({}, std::string(event), 0);
}
// The registrations are chained with &&, so each one runs only if those before it returned true.
const bool paid = AdConfig::RegisterReward("FresherBtn",
                                           [](AdConfig& ad) {
                                             WeaponController* shop = LiveShop();
                                             if (!shop) return;
                                             shop->FresherFree();
                                             shop->RewardAdCallback(3, true);
                                             Send(ad, events::kRvFresherChest);
                                           }) &&
                  AdConfig::RegisterReward("LuxuryBtn",
                                           [](AdConfig&) {
                                             // Records no event and books no use, since the click
                                             // already did the booking.
                                             if (WeaponController* shop = LiveShop()) shop->LuxuryFree();
                                           }) &&
                  AdConfig::RegisterReward("free_cash",
                                           [](AdConfig& ad) {
                                             WeaponController* shop = LiveShop();
                                             if (!shop) return;
                                             // With no live shop the return above comes first, so
                                             // neither the count goes down nor the 1000 cash is
                                             // added.
                                             shop->RewardAdCallback(2, true);
                                             progress::Wallet{}.Add(progress::Currency::Cash, kFreeCash,
                                                                    progress::Reason::Video);
                                             Send(ad, events::kCashShopRv);
                                           }) &&
                  AdConfig::RegisterReward("free_coin",
                                           [](AdConfig& ad) {
                                             WeaponController* shop = LiveShop();
                                             if (!shop) return;
                                             shop->RewardAdCallback(1, true);
                                             progress::Wallet{}.Add(progress::Currency::Gold, kFreeGold,
                                                                    progress::Reason::Video);
                                             Send(ad, events::kCoinsShopRv);
                                           }) &&
                  AdConfig::RegisterNewDayFreeMoney([](AdConfig&) {
                    // Gives AdConfig the same reset that the last tick of the cash countdown
                    // performs.
                    if (WeaponController* shop = LiveShop()) shop->NewDayFreeMoney();
                  });
}  // namespace

}  // namespace gz
