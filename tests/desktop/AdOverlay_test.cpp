/*
 * Exercises the ad overlay's cover, hit and drawing rules against a simulated ad mediation, with
 * no window or display. The fixture's callbacks count payouts and closes, Tick moves the ad's time
 * by hand, and presses land at chosen pixels of a 1280 by 720 screen. Covers tells whether the
 * game beneath is blocked.
 */
#include "app/desktop/AdOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
using namespace gz::app::desktop;
using platform::sdk::SimulatedAdMediation;

constexpr int kW = 1280, kH = 720;

// The window's simulation: a video pays by itself once watched to the end.
struct AdOverlayTest : ::testing::Test {
  SimulatedAdMediation ads;
  int paid = 0;
  int closed = 0;

  void SetUp() override {
    ads.windowMode = true;
    ads.notifications.rewardedPaidOut = [this](const std::string&) { ++paid; };
    ads.notifications.interstitialClosed = [this](const std::string&) { ++closed; };
  }
  void ShowVideo() {
    ads.RequestRewardedVideo("video", false);
    ads.ShowRewardedVideo("video");
  }
  // Draws into a fresh sketch on each call, so only captions of the current state count; the text
  // must match whole.
  bool Shows(const std::string& text) {
    Sketch sketch;
    AdOverlay::Draw(ads, kW, kH, sketch);
    return std::any_of(sketch.captions.begin(), sketch.captions.end(),
                       [&](const Sketch::Caption& c) { return c.text == text; });
  }
  bool PressClose() {
    const PixelRect x = AdOverlay::CloseButton(kW, kH);
    return AdOverlay::Press(ads, (x.x0 + x.x1) / 2, (x.y0 + x.y1) / 2, kW, kH);
  }
};

TEST_F(AdOverlayTest, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
  ShowVideo();
  // The video lasts about 5 s, so 2.2 s watched leaves about 2.8, shown as 3.
  ads.Tick(2.2);
  EXPECT_TRUE(Shows("reward in 3 s"));
  EXPECT_TRUE(AdOverlay::Press(ads, 640, 360, kW, kH));  // the video covers the game, beside its close button
  EXPECT_TRUE(ads.RewardedShowing());
  EXPECT_TRUE(PressClose());
  EXPECT_FALSE(ads.RewardedShowing());
  // With the 2.2 s before it this passes the full length, so a closed video that still ran would
  // pay here.
  ads.Tick(5.0);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(AdOverlay::Press(ads, 640, 360, kW, kH));  // nothing covers the game any more

  ShowVideo();
  // 4.9 and then 5.1 s in all bracket the end; the second showing starts its count anew.
  ads.Tick(4.9);
  EXPECT_EQ(paid, 0);
  ads.Tick(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(AdOverlay::Covers(ads));
}

TEST_F(AdOverlayTest, TheCloseButtonEndsAnInterstitial) {
  ads.RequestInterstitial("inter", false);
  ads.ShowInterstitial("inter");
  ASSERT_TRUE(AdOverlay::Covers(ads));
  EXPECT_TRUE(Shows("ADVERTISEMENT"));
  ads.Tick(30.0);  // an interstitial waits for its close button
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(PressClose());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdOverlay::Covers(ads));
}

TEST(AdOverlay, ABannerIsAStripAtItsAnchor) {
  struct Case {
    int anchor;
    float x0, y0;
  };
  // Measured with y up: a 728 by 90 strip leaves 1280 - 728 = 552 across and 720 - 90 = 630
  // upward, and centring halves these to 276 and 315.
  for (const Case& c : {Case{0, 0, 630}, Case{1, 276, 630}, Case{2, 552, 630}, Case{3, 276, 315},
                        Case{4, 0, 0}, Case{5, 276, 0}, Case{6, 552, 0}}) {
    const PixelRect r = AdOverlay::BannerStrip(c.anchor, kW, kH);
    EXPECT_FLOAT_EQ(r.x0, c.x0) << c.anchor;
    EXPECT_FLOAT_EQ(r.y0, c.y0) << c.anchor;
    EXPECT_FLOAT_EQ(r.width(), 728) << c.anchor;
    EXPECT_FLOAT_EQ(r.height(), 90) << c.anchor;
  }
  SimulatedAdMediation ads;
  ads.CreateNativeBanner("native", 1, "", "");
  Sketch sketch;
  AdOverlay::Draw(ads, kW, kH, sketch);
  ASSERT_FALSE(sketch.boxes.empty());
  EXPECT_FLOAT_EQ(sketch.boxes.front().at.y1, 720);
  EXPECT_FALSE(AdOverlay::Covers(ads));  // a banner leaves the game playable
}

}  // namespace
