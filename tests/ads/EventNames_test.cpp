/*
 * Checks the catalogue of analytics event names from both sides: the names it lists have to be
 * valid and distinct, sample names have to be spelled exactly, and what the ad controller sends
 * over three simulated days has to be found in it. That last check runs a whole engine with a set
 * clock and compares the recorded events with the catalogue.
 */
#include "ads/EventNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/AdConfig.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Identifiers.h"
#include "platform/sdk/SdkServices.h"

namespace gz {
namespace {
namespace engine = platform::engine;

TEST(EventNames, EveryNameKeepsTheAnalyticsConventions) {
  const auto names = events::AllEventNames();
  // The total is 98, from 15 + 40 + 3 + 40; adding a name to the catalogue means changing this sum
  // too.
  EXPECT_EQ(names.size(), 15u + 4 * 10 + 3 + 2 * 20);
  for (const auto& name : names) EXPECT_TRUE(platform::sdk::IsValidEventName(name)) << name;
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
}

TEST(EventNames, FamiliesAreSpelledAsTheDashboardsKnowThem) {
  EXPECT_EQ(events::IntShow(3), "int_show_3");
  EXPECT_EQ(events::IntShowIn24Hours(10), "int_show_10_in24hours");
  EXPECT_EQ(events::RvShow(1), "rv_show_1");
  EXPECT_EQ(events::RvShowIn24Hours(7), "rv_show_7_in24hours");
  EXPECT_EQ(events::RvShowTimesIn24Hours(2), "rv_show_2times_in24hours");
  EXPECT_EQ(events::GameEnd(20), "game_end_20");
  EXPECT_EQ(events::GameEndFirstTime(6), "game_end_6_tf");
}

// Whatever the ad controller sends over many days of requests is in the catalogue.
TEST(EventNames, EveryNameTheAdControllerSendsIsCatalogued) {
  engine::Engine game;
  const auto monday = platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0);
  game.os().clock.Set(monday, 0);
  AdConfig* ad = AdConfig::Instance();
  ad->ConvertDateTimeToLongAndSave(monday, "LoginTime");
  for (int day = 0; day < 3; ++day) {
    game.os().clock.Set(monday.AddSeconds(day * 86400.0), 0);
    // Twelve requests of each kind a day, 36 in all, so a counter with no upper limit would send a
    // name that is not in the catalogue.
    for (int i = 0; i < 12; ++i) {
      ad->ShowNetworkInterstitialAd("");
      ad->ShowNetworkRewardAd("Spin");
    }
  }
  const auto names = events::AllEventNames();
  const std::set<std::string> known(names.begin(), names.end());
  std::set<std::string> sent;
  for (const auto& e : game.sdk().events.Events())
    if (!e.name.empty()) sent.insert(e.name);
  // Events with an empty name were left out above, so they don't count towards the 43.
  EXPECT_EQ(sent.size(), 43u);  // the daily, first-days and times families in full
  for (const auto& name : sent) EXPECT_TRUE(known.count(name)) << name;
  EXPECT_FALSE(game.log().Contains("is not valid"));
}

}  // namespace
}  // namespace gz
