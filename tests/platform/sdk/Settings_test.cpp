/*
 * Checks the settings shipped with the game and the parser that reads them. Some tests look at the
 * shared instance from Get, to prove that the shipped ids, tokens and links are well formed. The
 * others load the same file as JSON, change or remove one value, and pass the text to Parse, which
 * must either give settings or refuse with an error that names the key. Starting from the shipped
 * file keeps the rest of the input valid, so a refusal points at the changed value.
 */
#include "platform/sdk/Settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/sdk/Identifiers.h"

namespace platform::sdk {
namespace {
using nlohmann::json;

// Each call parses the file anew, so a test may edit its copy freely. If the file is missing, the
// check records a failure and the empty object keeps the parse from throwing; a fatal ASSERT can't
// be used in a function that returns a value.
json Shipped() {
  const auto text = platform::engine::Resources::LoadText("settings.json");
  EXPECT_TRUE(text);
  return json::parse(text.value_or("{}"));
}

TEST(Settings, TheShippedFileIsValid) {
  const Settings& s = Settings::Get();
  for (const std::string* id : {&s.NetworkAppId(), &s.NetworkBannerUnitId(), &s.NetworkInterstitialUnitId(),
                                &s.NetworkRewardedUnitId(), &s.NetworkNativeUnitId()})
    EXPECT_TRUE(IsValidAdUnitId(*id)) << *id;
  // A set drops duplicates, so its size is 4 only when no two formats share a unit.
  const std::set<std::string> units = {s.NetworkBannerUnitId(), s.NetworkInterstitialUnitId(),
                                       s.NetworkRewardedUnitId(), s.NetworkNativeUnitId()};
  EXPECT_EQ(units.size(), 4u) << "every ad format needs its own unit";
  for (int n = 1; n <= 10; ++n) {
    EXPECT_TRUE(IsValidAttributionToken(s.InterstitialCountToken(n))) << n;
    EXPECT_TRUE(IsValidAttributionToken(s.RewardedCountToken(n))) << n;
  }
  for (int level = 1; level <= 20; ++level) EXPECT_TRUE(IsValidAttributionToken(s.FirstWinToken(level)));
  // Levels may share a token: 1, 6 and 20 have the same one, while level 2 differs from them.
  EXPECT_EQ(s.FirstWinToken(1), s.FirstWinToken(6));
  EXPECT_EQ(s.FirstWinToken(1), s.FirstWinToken(20));
  EXPECT_NE(s.FirstWinToken(1), s.FirstWinToken(2));
  for (const std::string* token :
       {&s.FirstStartToken(), &s.SameDayStartToken(), &s.FirstEverWinToken(), &s.HomeScreenToken()})
    EXPECT_TRUE(IsValidAttributionToken(*token)) << *token;
  EXPECT_TRUE(s.StorePage().starts_with("https://"));
  EXPECT_TRUE(s.DeveloperPage().starts_with("https://"));
  EXPECT_TRUE(s.PrivacyPage().starts_with("https://"));
  EXPECT_TRUE(s.CrossPromotionStorePrefix().starts_with("https://"));
}

TEST(Settings, TokenTablesGiveNothingOutsideTheirRanges) {
  const Settings& s = Settings::Get();
  // Counts run from 1 to 10, so 0 and 11 are the nearest misses. The int limits catch index
  // arithmetic done before the range check: n - 1 would overflow at the minimum.
  for (int n : {0, -1, 11, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(s.InterstitialCountToken(n), "") << n;
    EXPECT_EQ(s.RewardedCountToken(n), "") << n;
  }
  for (int level : {0, -5, 21, 999}) EXPECT_EQ(s.FirstWinToken(level), "") << level;
  // The tables are one-based and the JSON arrays zero-based, so count 10 is entry 9 and level 20
  // is entry 19.
  EXPECT_EQ(s.InterstitialCountToken(10), Shipped()["attribution"]["interstitialCount"][9]);
  EXPECT_EQ(s.RewardedCountToken(1), Shipped()["attribution"]["rewardedCount"][0]);
  EXPECT_EQ(s.FirstWinToken(20), Shipped()["attribution"]["firstWin"][19]);
}

struct BadSetting {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  // A number in the path picks an array entry, counted from 0: "/attribution/rewardedCount/4" is
  // the fifth token.
  const char* pointer;  // JSON pointer of the value to change
  json value;           // null removes the key
  // Text the message must contain, not the whole message.
  const char* error;
};

class SettingsRejects : public ::testing::TestWithParam<BadSetting> {};

TEST_P(SettingsRejects, ABadValueNamingTheKey) {
  json settings = Shipped();
  const json::json_pointer at(GetParam().pointer);
  if (GetParam().value.is_null()) {
    // Removal goes through the parent: "/ads/networkBannerUnitId" erases that key from the "ads"
    // object, and "/links" erases the whole section from the root.
    settings[at.parent_pointer()].erase(at.back());
  } else {
    settings[at] = GetParam().value;
  }
  std::string error;
  EXPECT_FALSE(Settings::Parse(settings.dump(), error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each case breaks one rule: letter case, length (31 digits instead of 32, 7 token characters
// instead of 6), a character that isn't hexadecimal, a wrong type, a missing key, or an array of 9
// where 10 are needed. Errors for array entries carry the zero-based index, as in
// "rewardedCount[4]".
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRejects,
    ::testing::Values(
        BadSetting{"LowerCaseAppId", "/ads/networkAppId", "6e8f469d0771f60a3201fcbb70ee832d",
                   "ads.networkAppId must be 32 upper-case"},
        BadSetting{"ShortUnit", "/ads/networkRewardedUnitId", "E61424EC858648F43BEAD6468A0A00F",
                   "ads.networkRewardedUnitId"},
        BadSetting{"NotHexUnit", "/ads/networkNativeUnitId", "4DF06356DAEAA8139D38A8D7F352BAFG",
                   "ads.networkNativeUnitId"},
        BadSetting{"MissingUnit", "/ads/networkBannerUnitId", nullptr, "ads.networkBannerUnitId must be"},
        BadSetting{"NumberUnit", "/ads/networkInterstitialUnitId", 42, "got 42"},
        BadSetting{"UpperToken", "/attribution/firstStart", "U8O0MB", "attribution.firstStart must be 6"},
        BadSetting{"LongToken", "/attribution/homeScreen", "nltafg1", "attribution.homeScreen"},
        BadSetting{"MissingToken", "/attribution/sameDayStart", nullptr, "attribution.sameDayStart"},
        BadSetting{"NineCounts", "/attribution/interstitialCount",
                   json::array({"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa",
                                "aaaaaa", "aaaaaa"}),
                   "attribution.interstitialCount must be an array of 10 tokens"},
        BadSetting{"BadCountEntry", "/attribution/rewardedCount/4", "abc", "attribution.rewardedCount[4]"},
        BadSetting{"BadWinEntry", "/attribution/firstWin/19", "", "attribution.firstWin[19]"},
        BadSetting{"WinsNotArray", "/attribution/firstWin", "ne4zzh", "an array of 20 tokens"},
        BadSetting{"MarketLink", "/links/storePage", "market://details?id=x",
                   "links.storePage must be an http"},
        BadSetting{"SpaceLink", "/links/privacyPage", "https://a.example/privacy policy",
                   "links.privacyPage"},
        BadSetting{"MissingLink", "/links/crossPromotionStorePrefix", nullptr,
                   "links.crossPromotionStorePrefix"},
        BadSetting{"MissingSection", "/links", nullptr, "links must be an object"},
        BadSetting{"SectionNotObject", "/ads", json::array(), "ads must be an object, got []"},
        BadSetting{"UnknownLayout", "/levelLayout", "corridors",
                   "levelLayout must be \"rooms\" or \"chapters\""},
        BadSetting{"LayoutNotText", "/levelLayout", 2, "got 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, LevelLayoutPicksTheLevelScene) {
  std::string error;
  json settings = Shipped();
  // The key is erased so that the default is tested whatever the shipped file says: without it the
  // layout is "rooms", scene 1.
  settings.erase("levelLayout");
  auto parsed = Settings::Parse(settings.dump(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->LevelLayout(), "rooms");
  EXPECT_EQ(parsed->LevelSceneIndex(), 1);
  settings["levelLayout"] = "chapters";
  parsed = Settings::Parse(settings.dump(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->LevelSceneIndex(), 2);
  EXPECT_EQ(Settings::Get().LevelSceneIndex(), 1);  // the shipped build plays the rooms
}

TEST(Settings, RejectsTextThatIsNotAnObject) {
  for (const char* text : {"", "{", "[]", "\"settings\""}) {
    // A new string for each text, so a message left by an earlier one can't satisfy the check
    // below. The last two texts are valid JSON of the wrong type.
    std::string error;
    EXPECT_FALSE(Settings::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Settings, ParsesTheShippedTextLikeGet) {
  std::string error;
  // The dump drops the file's whitespace and sorts its keys, so the result must not depend on
  // either.
  const auto parsed = Settings::Parse(Shipped().dump(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->NetworkAppId(), Settings::Get().NetworkAppId());
  EXPECT_EQ(parsed->FirstWinToken(6), Settings::Get().FirstWinToken(6));
}

}  // namespace
}  // namespace platform::sdk
