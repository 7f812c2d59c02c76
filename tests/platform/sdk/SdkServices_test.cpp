/*
 * Drives the bundled services through Tick alone and checks that one call advances both the
 * rewarded video and the event clock.
 */
#include "platform/sdk/SdkServices.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::sdk {
namespace {

TEST(SdkServices, TickMovesTheEventTimeAndTheVideo) {
  SdkServices sdk;
  sdk.ads.windowMode = true;
  int payouts = 0;
  sdk.ads.notifications.rewardedPaidOut = [&](const std::string&) { ++payouts; };
  sdk.ads.RequestRewardedVideo("U", true);
  sdk.ads.ShowRewardedVideo("U");
  // 330 ticks of 1/60 s make 5.5 s, long enough for the video to pay out once.
  for (int i = 0; i < 330; ++i) sdk.Tick(1.0 / 60.0);
  EXPECT_EQ(payouts, 1);
  sdk.analytics.LogEvent("energy_get_rv");
  ASSERT_EQ(sdk.events.Events().size(), 1u);
  EXPECT_NEAR(sdk.events.Events()[0].time, 5.5, 1e-9);
  EXPECT_TRUE(sdk.Flush());
}

}  // namespace
}  // namespace platform::sdk
