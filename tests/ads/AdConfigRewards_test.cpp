/*
 * Checks what the ad controller does with stored dates and counters when it starts, and what it
 * pays once a video ends. A test seeds PlayerPrefs, calls AdConfig::Instance() and then reads back
 * preferences, events or the log. Seeding has to come first, because the date rules are applied as
 * the controller starts. A second start within one test goes through NewRun, which replaces the
 * engine but carries the store over. The payout tests reuse that fixture and drive the simulated
 * ad service by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/ShowLoadingAd.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"

namespace gz {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;
using platform::os::DateTime;
using platform::sdk::EventKind;
using platform::sdk::Settings;

// Ten in the morning leaves room on both sides of the same date: three hours earlier is 07:00 and
// twelve hours later is 22:00, both still Monday.
const DateTime kMonday = DateTime::FromCivil(2026, 1, 5, 10, 0, 0);

// One run of the game after another on the same store, so each starts the controller afresh.
class AdStartUpTest : public ::testing::Test {
 protected:
  AdStartUpTest() { NewRun(kMonday); }

  // The first call finds no run and passes a null store. Later calls take the store out before the
  // old engine is destroyed, and the old engine is gone before the next one is built, so two never
  // exist at once.
  void NewRun(DateTime now) {
    std::unique_ptr<platform::store::PrefStore> store;
    if (run) store = run->ReleaseStore();
    run.reset();
    engine::EngineConfig config;
    config.store = std::move(store);
    run = std::make_unique<engine::Engine>(std::move(config));
    run->os().clock.Set(now, 0);
  }
  // A float date on the given day and time of the current run's clock.
  void StoreMoment(const std::string& key, DateTime moment) {
    // A float has 24 significant bits, so a large count of seconds is rounded. Expectations on
    // stored moments therefore compare dates or order, not exact seconds.
    PlayerPrefs::SetFloat(key, static_cast<float>(moment.SecondsSince(AdConfig::LocalEpoch())));
  }
  // Covers the current run only: a new engine starts with an empty event list, so each start can
  // be checked for exactly its own tokens.
  std::vector<std::string> Tokens() {
    std::vector<std::string> out;
    for (const auto& e : run->sdk().events.Events())
      if (e.kind == EventKind::Attribution) out.push_back(e.token);
    return out;
  }

  std::unique_ptr<engine::Engine> run;
};

TEST_F(AdStartUpTest, FirstSameDayAndLaterDayStartsSendTheirEvents) {
  const Settings& s = Settings::Get();
  (void)AdConfig::Instance();
  EXPECT_EQ(Tokens(), std::vector<std::string>{s.FirstStartToken()});
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_GT(PlayerPrefs::GetFloat("LoginTime"), 0.0f);
  const float loginDate = PlayerPrefs::GetFloat("LoginDate");
  EXPECT_GT(loginDate, 0.0f);

  NewRun(kMonday.AddSeconds(3 * 3600));
  (void)AdConfig::Instance();
  EXPECT_EQ(Tokens(), std::vector<std::string>{s.SameDayStartToken()});
  // A start on the same date moves the stored date forward, here from 10:00 to 13:00.
  EXPECT_GT(PlayerPrefs::GetFloat("LoginDate"), loginDate);

  NewRun(kMonday.AddSeconds(86400));
  (void)AdConfig::Instance();
  EXPECT_TRUE(Tokens().empty());
  // This second Tuesday start is the real check. Had the first one stored Tuesday's date, this one
  // would count as a same-day start and send a token.
  NewRun(kMonday.AddSeconds(86400 + 60));
  (void)AdConfig::Instance();
  EXPECT_TRUE(Tokens().empty()) << "\"LoginDate\" kept its old date";
}

TEST_F(AdStartUpTest, MoneyOffersComeBackOnALaterDateOnly) {
  StoreMoment("EmptyTheCashTime", kMonday.AddSeconds(-86400));     // yesterday
  StoreMoment("EmptyTheCoinTime", kMonday.AddSeconds(-3 * 3600));  // earlier today
  // Seeded with 2 so that the 0 expected below must have been written by the controller: an offer
  // used up earlier today is forced back to empty.
  PlayerPrefs::SetInt("GetFreeCoinTime", 2);
  (void)AdConfig::Instance();
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCashTime"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("EmptyTheCashTime"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), 0);
  EXPECT_GT(PlayerPrefs::GetFloat("EmptyTheCoinTime"), 0.0f);
}

// With no "Empty..." date stored, a counter of 1 is raised to 2, and a counter that was never
// stored also becomes 2.
TEST_F(AdStartUpTest, AnOfferPartlyUsedTodayIsWholeAgainAfterARestart) {
  PlayerPrefs::SetInt("GetFreeCashTime", 1);
  (void)AdConfig::Instance();
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCashTime"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), 2);
}

TEST_F(AdStartUpTest, FreeChestsComeBackOnALaterDate) {
  StoreMoment("EmptyFresher", kMonday.AddSeconds(-86400));
  StoreMoment("EmptyLuxury", kMonday.AddSeconds(-60));
  (void)AdConfig::Instance();
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("EmptyFresher"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeLuxury"), 0);
}

TEST_F(AdStartUpTest, TheFreeLotteryDrawIsReArmedOnALaterDate) {
  struct Case {
    double ago;  // seconds before now of "FreeAdTime"; 0 = absent
    int adLottery;
  };
  for (const Case c : {Case{0.0, 1}, Case{3600.0, 0}, Case{86400.0, 1}}) {
    // Preferences survive NewRun, so both lottery keys are set again for each case. An hour ago is
    // 09:00 today and gives no draw; a day ago, or no date, gives one.
    NewRun(kMonday);
    PlayerPrefs::SetInt("AdLottery", 0);
    PlayerPrefs::SetFloat("FreeAdTime", 0.0f);
    if (c.ago > 0.0) StoreMoment("FreeAdTime", kMonday.AddSeconds(-c.ago));
    (void)AdConfig::Instance();
    EXPECT_EQ(PlayerPrefs::GetInt("AdLottery"), c.adLottery) << c.ago;
  }
}

// Not a number, infinite or on a date after today: read as now, so the day's offers stay used and
// the wait starts over; never a free reward.
TEST_F(AdStartUpTest, DamagedFloatDatesReadAsNow) {
  // A well-formed number that is wrong only because it lies on a later date than the clock's,
  // unlike the other values.
  const float tomorrow = static_cast<float>(kMonday.AddSeconds(86400).SecondsSince(AdConfig::LocalEpoch()));
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), tomorrow, 3e38f}) {
    // Also puts the clock back to Monday after the previous pass ended on Tuesday. That pass left
    // the coin counter at 2, so the 0 expected below has to be written anew.
    NewRun(kMonday);
    for (const char* key :
         {"EmptyTheCoinTime", "EmptyTheCashTime", "EmptyFresher", "EmptyLuxury", "FreeAdTime"})
      PlayerPrefs::SetFloat(key, bad);
    PlayerPrefs::SetInt("GetFreeFresher", 0);
    PlayerPrefs::SetInt("GetFreeLuxury", 0);
    PlayerPrefs::SetInt("AdLottery", 0);
    (void)AdConfig::Instance();
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), 0) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCashTime"), 0) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 0) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeLuxury"), 0) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("AdLottery"), 0) << bad;
    const float rewritten = PlayerPrefs::GetFloat("EmptyTheCoinTime");
    EXPECT_TRUE(AdConfig::IsSameTheDay(AdConfig::ConvertLongToDateTime(AdConfig::FloatDateSeconds(rewritten)),
                                       kMonday))
        << bad;
    EXPECT_TRUE(run->log().Contains("not a moment up to now")) << bad;

    // The next day the offers come back as usual.
    NewRun(kMonday.AddSeconds(86400));
    (void)AdConfig::Instance();
    // Works only because Monday's start replaced the bad values with a Monday moment; from Tuesday
    // that is an earlier date, so the normal refill applies.
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), 2) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 1) << bad;
    EXPECT_EQ(PlayerPrefs::GetInt("AdLottery"), 1) << bad;
  }
}

// Later today is today, and a date however old is another date: neither is damage.
TEST_F(AdStartUpTest, ALaterTimeTodayIsTodayAndAnyOldDateIsAnotherDate) {
  struct Case {
    float stored;
    bool today;
  };
  const float tonight =
      static_cast<float>(kMonday.AddSeconds(12 * 3600).SecondsSince(AdConfig::LocalEpoch()));
  // The first case is 22:00 while the clock says 10:00: ahead of now but on the same date, so it
  // is kept as it stands. The second is one second after the epoch, so the offers refill and their
  // dates are cleared.
  for (const Case c : {Case{tonight, true}, Case{1.0f, false}}) {
    NewRun(kMonday);
    // Marks the first start as already done; otherwise the first-start event would be sent instead
    // of the login date being judged.
    PlayerPrefs::SetInt("FirstTime", 1);
    for (const char* key : {"LoginDate", "EmptyTheCoinTime", "EmptyFresher", "FreeAdTime"})
      PlayerPrefs::SetFloat(key, c.stored);
    PlayerPrefs::SetInt("GetFreeCoinTime", 2);
    PlayerPrefs::SetInt("GetFreeFresher", 0);
    PlayerPrefs::SetInt("AdLottery", 0);
    (void)AdConfig::Instance();
    EXPECT_EQ(Tokens().size(), c.today ? 1u : 0u) << c.stored;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), c.today ? 0 : 2) << c.stored;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("EmptyTheCoinTime"), c.today ? c.stored : 0.0f) << c.stored;
    EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), c.today ? 0 : 1) << c.stored;
    EXPECT_EQ(PlayerPrefs::GetInt("AdLottery"), c.today ? 0 : 1) << c.stored;
    if (!c.today) {
      EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LoginDate"), 1.0f);  // another date: kept
    }
  }
}

// Offer dates that are damaged count as today, but here that must not pass for a same-day login:
// the date is repaired and no event goes out.
TEST_F(AdStartUpTest, ADamagedLoginDateSendsNoSameDayEvent) {
  PlayerPrefs::SetInt("FirstTime", 1);
  PlayerPrefs::SetFloat("LoginDate", std::numeric_limits<float>::quiet_NaN());
  (void)AdConfig::Instance();
  EXPECT_TRUE(Tokens().empty());
  // Any comparison with NaN is false, so this also fails if the damaged value was left in place.
  EXPECT_GT(PlayerPrefs::GetFloat("LoginDate"), 0.0f);
}

// ---------------------------------------------------------------- payouts

class AdRewardTest : public AdStartUpTest {
 protected:
  platform::sdk::SimulatedAdMediation& Ads() { return run->sdk().ads; }
  // Matches on the name alone, whatever the event's kind, and sees only the current run.
  bool Sent(std::string_view name) {
    for (const auto& e : run->sdk().events.Events())
      if (e.name == name) return true;
    return false;
  }
};

TEST_F(AdRewardTest, FreeEnergyPaysFiveOnceAndSendsItsEvent) {
  AdConfig* ad = AdConfig::Instance();
  PlayerPrefs::SetInt("energy", 10);
  ad->ShowNetworkRewardAd("FreeEngery");
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 10) << "nothing before the video pays out";
  Ads().SimulatePayout();
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 15);
  EXPECT_TRUE(Sent("energy_get_rv"));
  // The cleared type is what a repeated payout then meets, and an empty type pays nothing, so
  // energy goes from 10 to 15 and stays there.
  EXPECT_EQ(ad->currentType, "");
  Ads().SimulatePayout();  // a duplicate notification
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 15);
}

TEST_F(AdRewardTest, AFailedVideoPaysNothingAndShowsTheNotice) {
  AdConfig* ad = AdConfig::Instance();
  engine::GameObject& panel = engine::GameObject::Create("LoadingAdPanel");
  // Hidden at first, so finding it active later shows that the failure opened it.
  panel.SetActive(false);
  auto& notice = engine::GameObject::Create("ShowLoadingAd").AddComponent<ShowLoadingAd>();
  notice.LoadingAdPanel = engine::Ref<engine::GameObject>(&panel);
  run->Step(1.0f / 60.0f);
  ad->ShowNetworkRewardAd("FreeEngery");
  Ads().SimulateFail();
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(ad->currentType, "FreeEngery") << "a failure leaves the type";
  EXPECT_FALSE(Sent("energy_get_rv"));
}

TEST_F(AdRewardTest, UnknownTypesPayNothingAndAnInterstitialOutsideTheLotteryIsLogged) {
  AdConfig* ad = AdConfig::Instance();
  for (const char* type : {"", "free_gold", "spin"}) {
    ad->ShowNetworkRewardAd(type);
    Ads().SimulatePayout();
  }
  // Read after all three payouts and never seeded, so a single type that paid into one of these
  // counters would show up here.
  for (const char* key : {"cash", "gold", "energy", "gernade", "health"})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
  Ads().SimulateInterstitialClosed();
  EXPECT_TRUE(run->log().Contains("not isLotteryAd!!!!"));
}

}  // namespace
}  // namespace gz
