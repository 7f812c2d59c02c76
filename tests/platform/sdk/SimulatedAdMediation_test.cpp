/*
 * Drives the simulated ad service through requests, shows, ticks and forced outcomes, and checks
 * what comes back. The fixture hooks counters and lists to the notification handlers before each
 * test, so a test calls the service and then reads those members. An ad has to be requested before
 * it can be shown. A rewarded video then ends by a Simulate call, by CloseVideo or, with
 * windowMode set, by the time that Tick adds up. The log is the second output: it tells why a call
 * had no effect.
 */
#include "platform/sdk/SimulatedAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace platform::sdk {
namespace {
using platform::engine::LogSink;

constexpr const char* kRewarded = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kInterstitial = "FEDCBA9876543210FEDCBA9876543210";

// Counts every notification, as the ad controller would receive them.
class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handlers capture this. gtest builds a new fixture object for each test and ads is a
    // member of it, so counts start from zero and the pointer stays good as long as ads does.
    ads.notifications.rewardedPaidOut = [this](const std::string&) { ++payouts; };
    ads.notifications.rewardedFailed = [this](const std::string& unit, const std::string&) {
      failedUnits.push_back(unit);
    };
    ads.notifications.interstitialClosed = [this](const std::string& unit) { closedUnits.push_back(unit); };
    ads.notifications.nativeBannerLoaded = [this](const std::string&, float height) {
      ++bannersLoaded;
      lastBannerHeight = height;
    };
  }

  // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
  // that test may just follow from this one.
  void ShowRewarded() {
    ads.RequestRewardedVideo(kRewarded, true);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable(kRewarded));
    ads.ShowRewardedVideo(kRewarded);
    ASSERT_TRUE(ads.RewardedShowing());
  }

  // Feeds time in steps of a sixtieth of a second. The 1e-9 absorbs the rounding of the added
  // steps, which could otherwise give one step too many: 4.9 seconds is 294 ticks and 0.2 seconds
  // is 12.
  void TickSeconds(double seconds) {
    for (double t = 0.0; t + 1e-9 < seconds; t += 1.0 / 60.0) ads.Tick(1.0 / 60.0);
  }

  // Declared before ads, so it is built first and destroyed last, and is there for the whole life
  // of the service.
  LogSink log;
  SimulatedAdMediation ads;
  int payouts = 0;
  std::vector<std::string> failedUnits;
  std::vector<std::string> closedUnits;
  int bannersLoaded = 0;
  float lastBannerHeight = 0.0f;
};

// One row of the table: two inputs and the expected result, which is true only when both inputs
// are.
struct FillCase {
  bool fill;
  bool requested;
  bool ready;
};

class AdsFill : public AdsFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdsFill, AnAdIsReadyOnlyWithFillAfterARequest) {
  const FillCase& c = GetParam();
  ads.rewardedFill = c.fill;
  ads.interstitialFill = c.fill;
  if (c.requested) {
    ads.RequestRewardedVideo(kRewarded, true);
    ads.RequestInterstitial(kInterstitial, true);
  }
  EXPECT_EQ(ads.IsRewardedVideoAvailable(kRewarded), c.ready);
  EXPECT_EQ(ads.IsInterstitialReady(kInterstitial), c.ready);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable(kInterstitial));  // another unit was never requested
  // The shows run in every row. Without a ready ad they must leave Shows() empty and log the
  // refusal; with one, the video and the interstitial make two records.
  ads.ShowRewardedVideo(kRewarded);
  ads.ShowInterstitial(kInterstitial);
  EXPECT_EQ(ads.Shows().size(), c.ready ? 2u : 0u);
  EXPECT_EQ(ads.RewardedShowing(), c.ready);
  EXPECT_EQ(log.Contains("no rewarded video available"), !c.ready);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsFill,
                         ::testing::Values(FillCase{true, true, true}, FillCase{false, true, false},
                                           FillCase{true, false, false}, FillCase{false, false, false}));

TEST_F(AdsFixture, FillFollowsTheSettingAfterTheRequest) {
  ads.rewardedFill = false;
  ads.RequestRewardedVideo(kRewarded, true);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable(kRewarded));
  // The earlier request still counts: changing the setting is enough, with no second request.
  ads.rewardedFill = true;  // automatic reload finds a video later
  EXPECT_TRUE(ads.IsRewardedVideoAvailable(kRewarded));
}

TEST_F(AdsFixture, AShownAdWithoutAutomaticReloadIsUsedUp) {
  // Without automatic reload one request is good for one show. The second request below passes
  // true, and the ad is ready again right after its show, without a tick.
  ads.RequestInterstitial(kInterstitial, false);
  ads.ShowInterstitial(kInterstitial);
  EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
  ads.RequestInterstitial(kInterstitial, true);
  ads.ShowInterstitial(kInterstitial);
  EXPECT_TRUE(ads.IsInterstitialReady(kInterstitial));
  EXPECT_EQ(ads.Shows().size(), 2u);
}

TEST_F(AdsFixture, RecordsStartUpCallsInOrder) {
  ads.Initialize("00112233445566778899AABBCCDDEEFF");
  ads.LoadPlugin("B");
  ads.LoadPlugin("I");
  ads.LoadPlugin("R");
  ads.LoadPlugin("N");
  ads.RequestInterstitial(kInterstitial, true);
  EXPECT_EQ(ads.InitializedAppId(), "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(ads.Plugins(), (std::vector<std::string>{"B", "I", "R", "N"}));
  // Has to stop the test on a wrong count, since the lines below index the first request.
  ASSERT_EQ(ads.Requests().size(), 1u);
  EXPECT_EQ(ads.Requests()[0].format, AdFormat::Interstitial);
  EXPECT_EQ(ads.Requests()[0].unit, kInterstitial);
  EXPECT_TRUE(ads.Requests()[0].autoReload);
}

TEST_F(AdsFixture, ScenarioVideoPaysOutOnlyOnCommand) {
  ShowRewarded();
  // windowMode keeps its default here, so even 3600 ticks must not end the video or pay out.
  TickSeconds(60.0);
  EXPECT_EQ(payouts, 0);
  EXPECT_TRUE(ads.RewardedShowing());
  ads.SimulatePayout();
  EXPECT_EQ(payouts, 1);
  EXPECT_FALSE(ads.RewardedShowing());
  ads.SimulatePayout();  // a duplicate notification arrives even with nothing showing
  EXPECT_EQ(payouts, 2);
}

TEST_F(AdsFixture, ScenarioFailEndsTheVideoWithItsUnit) {
  ShowRewarded();
  ads.SimulateFail();
  EXPECT_EQ(failedUnits, std::vector<std::string>{kRewarded});
  EXPECT_FALSE(ads.RewardedShowing());
  EXPECT_EQ(payouts, 0);
}

TEST_F(AdsFixture, WindowVideoPaysOutOnceAfterFiveSeconds) {
  ads.windowMode = true;
  ShowRewarded();
  TickSeconds(4.9);
  EXPECT_EQ(payouts, 0);
  // 294 ticks and 12 more make 306, or 5.1 seconds, just past the five. The ten seconds after that
  // show that the payout is not repeated.
  TickSeconds(0.2);
  EXPECT_EQ(payouts, 1);
  EXPECT_FALSE(ads.RewardedShowing());
  TickSeconds(10.0);
  EXPECT_EQ(payouts, 1);
}

TEST_F(AdsFixture, WindowVideoClosedEarlyPaysNothing) {
  ads.windowMode = true;
  ShowRewarded();
  TickSeconds(4.0);
  ads.CloseVideo();
  TickSeconds(10.0);
  EXPECT_EQ(payouts, 0);
  ShowRewarded();  // a new video starts its own five seconds
  // If the 4.0 seconds of the closed video still counted, this one would pay after one second. It
  // must stay unpaid at 4.5 and pay by 5.1.
  TickSeconds(4.5);
  EXPECT_EQ(payouts, 0);
  TickSeconds(0.6);
  EXPECT_EQ(payouts, 1);
}

TEST_F(AdsFixture, InterstitialClosedReportsTheShownUnit) {
  ads.RequestInterstitial(kInterstitial, true);
  ads.ShowInterstitial(kInterstitial);
  EXPECT_TRUE(ads.InterstitialShowing());
  ads.SimulateInterstitialClosed();
  EXPECT_FALSE(ads.InterstitialShowing());
  EXPECT_EQ(closedUnits, std::vector<std::string>{kInterstitial});
}

TEST_F(AdsFixture, NativeBannerIsCreatedAtAnAnchorAndReportedLoadedNextTick) {
  ads.CreateNativeBanner("N", 5, "", "");
  ASSERT_TRUE(ads.Banner());
  EXPECT_EQ(ads.Banner()->unit, "N");
  EXPECT_EQ(ads.Banner()->anchor, 5);
  EXPECT_EQ(bannersLoaded, 0);
  // Creating the banner must not call the handler itself. The second tick shows that the load is
  // reported once and not on each tick.
  ads.Tick(1.0 / 60.0);
  ads.Tick(1.0 / 60.0);
  EXPECT_EQ(bannersLoaded, 1);
  EXPECT_GT(lastBannerHeight, 0.0f);
  ads.DestroyNativeBanner("other");
  EXPECT_TRUE(ads.Banner());
  ads.DestroyNativeBanner("N");
  EXPECT_FALSE(ads.Banner());
}

TEST_F(AdsFixture, NativeBannerRefusesAnAnchorOutsideTheSeven) {
  // These are the values just outside the range 0 to 6; the highest one inside it is accepted
  // below.
  for (int anchor : {-1, 7}) {
    ads.CreateNativeBanner("N", anchor, "", "");
    EXPECT_FALSE(ads.Banner()) << anchor;
  }
  EXPECT_TRUE(log.Contains("is not a screen anchor"));
  ads.CreateNativeBanner("N", 6, "", "");
  EXPECT_TRUE(ads.Banner());
}

TEST_F(AdsFixture, AHandlerMayReplaceItsOwnSubscription) {
  int replaced = 0;
  ads.notifications.rewardedPaidOut = [this, &replaced](const std::string&) {
    // Assigning here replaces the function object that is running, and the next line still uses
    // its captured this. The service must therefore keep the running handler alive, for instance
    // by calling a copy. The first payout counts in payouts, the second in replaced.
    ads.notifications.rewardedPaidOut = [&replaced](const std::string&) { ++replaced; };
    ++payouts;
  };
  ads.SimulatePayout();
  ads.SimulatePayout();
  EXPECT_EQ(payouts, 1);
  EXPECT_EQ(replaced, 1);
}

// Uses no fixture, so all handlers are empty. Calling an empty std::function throws, so the
// service has to test each one before the call. The single tick of 6.0 seconds passes the
// five-second mark in one step.
TEST(SimulatedAdMediation, WorksWithoutSubscribers) {
  SimulatedAdMediation ads;
  ads.windowMode = true;
  ads.RequestRewardedVideo(kRewarded, true);
  ads.ShowRewardedVideo(kRewarded);
  ads.CreateNativeBanner("N", 1, "", "");
  ads.Tick(6.0);
  ads.SimulatePayout();
  ads.SimulateFail();
  ads.SimulateInterstitialClosed();
  EXPECT_FALSE(ads.RewardedShowing());
}

}  // namespace
}  // namespace platform::sdk
